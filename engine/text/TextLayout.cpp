/*
 * Turns a text into placed lines in two passes. breakLines cuts the text at newlines and hands
 * each paragraph to a Breaker, which appends the resulting lines to a shared vector; build then
 * measures those lines, sizes the box and positions each line in it. The order matters: a free box
 * width depends on the widest line, and alignment depends on the final box. Widths come from the
 * measure callback, asked about whole strings instead of summed per character, so a width that
 * depends on neighbouring characters is respected. Nothing is kept between calls.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/text/Utf8.h"

namespace engine {

namespace {

void trimTrailingSpaces(std::string& line)
{
    while (!line.empty() && line.back() == ' ') line.pop_back();
}

// Holds references to the caller's callback and output vector, so it must not outlive the
// breakLines call that creates it.
struct Breaker {
    int wrap;
    const TextLayout::Measure& measure;
    std::vector<std::string>& out;

    void finishLine(std::string& line)
    {
        trimTrailingSpaces(line);
        out.push_back(std::move(line));
        line.clear();
    }

    // Adds `text` to `line` one character at a time, ending the line before a character
    // that would overflow it. A line always takes at least one character.
    void appendByCharacter(const std::string& text, std::string& line)
    {
        for (std::size_t pos = 0; pos < text.size();) {
            const std::size_t next = utf8::nextCharacter(text, pos);
            const std::string ch = text.substr(pos, next - pos);
            pos = next;
            std::string candidate = line + ch;
            // The non-empty test guarantees progress: a character wider than the wrap width still
            // gets a line of its own.
            if (!line.empty() && measure(candidate) > wrap) {
                finishLine(line);
                if (ch != " ") line = ch;
            } else {
                line = std::move(candidate);
            }
        }
    }

    void appendWords(const std::string& paragraph, std::string& line)
    {
        const std::size_t firstLine = out.size();
        std::size_t i = 0;
        while (i < paragraph.size()) {
            std::size_t wordStart = i;
            while (wordStart < paragraph.size() && paragraph[wordStart] == ' ') ++wordStart;
            std::size_t wordEnd = wordStart;
            while (wordEnd < paragraph.size() && paragraph[wordEnd] != ' ') ++wordEnd;
            // Spaces before a word are kept at the start of the paragraph only.
            const bool continuation = line.empty() && out.size() > firstLine;
            const std::string spaces = continuation ? std::string() : paragraph.substr(i, wordStart - i);
            const std::string word = paragraph.substr(wordStart, wordEnd - wordStart);
            i = wordEnd;

            std::string candidate = line + spaces + word;
            // With a wrap width of three characters, "ab  cd" first takes "ab"; "ab  cd" is then
            // too wide, so "ab" is finished and "cd" starts the next line without the two spaces.
            if (measure(candidate) <= wrap) {
                line = std::move(candidate);
            } else if (word.empty()) {
                // Trailing spaces that do not fit are dropped.
            } else if (line.empty()) {
                // The line is empty, so there is nothing to finish first; doing so would add a
                // blank line.
                appendByCharacter(spaces + word, line);
            } else {
                finishLine(line);
                if (measure(word) <= wrap) {
                    line = word;
                } else {
                    appendByCharacter(word, line);
                }
            }
        }
    }

    void addParagraph(const std::string& paragraph, bool breakWithoutSpace)
    {
        // Past this check wrap is positive, which both append methods rely on. A paragraph that
        // fits keeps its trailing spaces.
        if (wrap <= 0 || measure(paragraph) <= wrap) {
            out.push_back(paragraph);
            return;
        }
        std::string line;
        if (breakWithoutSpace) {
            appendByCharacter(paragraph, line);
        } else {
            appendWords(paragraph, line);
        }
        // Pushed even when empty, so a paragraph of spaces too wide to fit still occupies a line.
        out.push_back(std::move(line));
    }
};

// The mode is the numeric value of either alignment enum, so both must keep 1 for centre and 2 for
// the far edge. With room 100 and extent 40 the offsets are 0, 30 and 60; an extent larger than
// the room gives a negative offset.
std::int64_t alignOffset(std::int64_t room, std::int64_t extent, int mode)
{
    if (mode == 1) return (room - extent) / 2;
    if (mode == 2) return room - extent;
    return 0;
}

// Extents are added up in 64 bits (many lines of a tall font pass the int range) and
// kept in range when stored.
int toInt(std::int64_t value)
{
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// Empty text gives no lines, but empty paragraphs count: "a\n\nb" gives three lines and "a\n"
// gives two.
std::vector<std::string> TextLayout::breakLines(const std::string& text, int wrapWidth,
                                                bool breakWithoutSpace, const Measure& measure)
{
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    Breaker breaker{wrapWidth, measure, lines};
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        breaker.addParagraph(text.substr(start, end == std::string::npos ? std::string::npos : end - start),
                             breakWithoutSpace);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

TextLayout TextLayout::build(const std::string& text, const Params& params, const Measure& measure)
{
    const int pad = std::max(0, params.padding);
    int wrap = params.maxLineWidth;
    if (params.boxWidth > 0) {
        // Kept at 1 or more because 0 would mean no limit: a box of 10 with padding 6 leaves -2,
        // which becomes 1.
        const int inner = toInt(std::max<std::int64_t>(1, params.boxWidth - 2 * static_cast<std::int64_t>(pad)));
        wrap = wrap > 0 ? std::min(wrap, inner) : inner;
    }

    TextLayout layout;
    int widest = 0;
    for (std::string& lineText : breakLines(text, wrap, params.breakWithoutSpace, measure)) {
        Line line;
        line.width = lineText.empty() ? 0 : measure(lineText);
        line.text = std::move(lineText);
        widest = std::max(widest, line.width);
        layout.lines_.push_back(std::move(line));
    }

    const std::int64_t count = static_cast<std::int64_t>(layout.lines_.size());
    const std::int64_t room = count > 0 ? std::max(0, params.topRoom) : 0;
    // Two lines of height 20 with topRoom 3 make a block of 43; padding 2 makes a free box height
    // of 47.
    const std::int64_t blockHeight = count * params.lineHeight + room;
    const std::int64_t pad2 = 2 * static_cast<std::int64_t>(pad);
    const bool empty = count == 0;
    layout.width_ = params.boxWidth > 0 ? params.boxWidth : (empty ? 0 : toInt(widest + pad2));
    layout.height_ = params.boxHeight > 0 ? params.boxHeight : (empty ? 0 : toInt(blockHeight + pad2));

    const std::int64_t innerWidth = std::max<std::int64_t>(0, layout.width_ - pad2);
    const std::int64_t innerHeight = std::max<std::int64_t>(0, layout.height_ - pad2);
    // The top room belongs to the aligned block, so it is added again for each line below.
    // Centring that block of 43 in a box of 100 gives 2 + (96 - 43) / 2 = 28, placing the lines at
    // 31 and 51.
    const std::int64_t top = pad + alignOffset(innerHeight, blockHeight, static_cast<int>(params.vAlignment));
    for (std::int64_t i = 0; i < count; ++i) {
        Line& line = layout.lines_[static_cast<std::size_t>(i)];
        line.x = toInt(pad + alignOffset(innerWidth, line.width, static_cast<int>(params.hAlignment)));
        line.y = toInt(top + room + i * params.lineHeight);
    }
    return layout;
}

}  // namespace engine
