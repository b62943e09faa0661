/*
 * Checks line breaking and line placement with plain integers, without a font. The layout takes
 * its widths from a measuring function passed in, so a fixed pitch of 10 pixels per character
 * makes each expected break and position easy to work out by hand. breakLines is tested on its own
 * first, then build, which breaks the text, sizes the box and places the lines in it.
 */
#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/text/Utf8.h"

using namespace engine;

namespace {

// A fixed-pitch face: every character 10 pixels wide, combining marks take no room.
int fixedPitch(const std::string& line)
{
    // Counts code points, not bytes: "e" with two combining marks is 5 bytes but 10 pixels wide,
    // like a plain "e".
    int width = 0;
    for (char32_t cp : utf8::decode(line)) width += utf8::isCombiningMark(cp) ? 0 : 10;
    return width;
}

}  // namespace

TEST(TextLayoutTest, BreaksLinesAtSpacesOrAnywhere)
{
    // A wrap of 0 means no limit, so lines then end just at newlines.
    struct Case {
        std::string text;
        int wrap;
        bool breakWithoutSpace;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"hello world", 0, false, {"hello world"}},
        {"hello world", 110, false, {"hello world"}},  // exactly as wide as the line
        {"hello world", 60, false, {"hello", "world"}},
        {"aa bb cc dd", 50, false, {"aa bb", "cc dd"}},
        {"aa   bb", 30, false, {"aa", "bb"}},              // the spaces at a break go
        {"word    ", 40, false, {"word"}},                   // trailing spaces that do not fit
        {"  lead", 0, false, {"  lead"}},
        {"abcdefghij", 40, false, {"abcd", "efgh", "ij"}},   // a word wider than the line
        {"ab abcdefgh", 40, false, {"ab", "abcd", "efgh"}},
        {"hello world", 40, true, {"hell", "o wo", "rld"}},
        {"abcd efgh", 40, true, {"abcd", "efgh"}},          // no line starts with a space
        {u8"e\u0323\u0302e\u0323\u0302e", 20, true, {u8"e\u0323\u0302e\u0323\u0302", "e"}},
        {"ab\ncd", 0, false, {"ab", "cd"}},
        {"a\n\nb", 0, false, {"a", "", "b"}},
        {"aaa bbb\nc", 30, false, {"aaa", "bbb", "c"}},
        {"", 30, false, {}},
    };
    // In the rows, "hello world" is 11 * 10 = 110 wide and fits a wrap of exactly 110. At 40
    // anywhere, the space inside "o wo" counts as one of the 4 characters, while a space at a
    // break is dropped. An empty text has no lines at all, yet an empty line between two newlines
    // is kept.
    for (const Case& c : cases) {
        EXPECT_EQ(TextLayout::breakLines(c.text, c.wrap, c.breakWithoutSpace, fixedPitch), c.lines)
            << '"' << c.text << "\" wrap " << c.wrap << (c.breakWithoutSpace ? " anywhere" : "");
    }
}

TEST(TextLayoutTest, PlacesTheLinesByTheAlignmentInsideTheBox)
{
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        int x0, x1, y;  // the two lines' left edges and the first line's top
    };
    // "abcd" (40) over "ab" (20), 10-pixel lines, in a 100 x 50 box.
    const Case cases[] = {
        {TextHAlignment::LEFT, TextVAlignment::TOP, 0, 0, 0},
        {TextHAlignment::CENTER, TextVAlignment::CENTER, 30, 40, 15},
        {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, 60, 80, 30},
    };
    // Centred: x is (100 - 40) / 2 = 30 and (100 - 20) / 2 = 40, and the 20-pixel block starts at
    // (50 - 20) / 2 = 15. Right and bottom: 100 - 40 = 60, 100 - 20 = 80 and 50 - 20 = 30.
    for (const Case& c : cases) {
        TextLayout::Params params;
        params.lineHeight = 10;
        params.boxWidth = 100;
        params.boxHeight = 50;
        params.hAlignment = c.h;
        params.vAlignment = c.v;
        const TextLayout layout = TextLayout::build("abcd\nab", params, fixedPitch);
        EXPECT_EQ(layout.getWidth(), 100);
        EXPECT_EQ(layout.getHeight(), 50);
        ASSERT_EQ(layout.getLines().size(), 2u);
        EXPECT_EQ(layout.getLines()[0].x, c.x0);
        EXPECT_EQ(layout.getLines()[1].x, c.x1);
        EXPECT_EQ(layout.getLines()[0].y, c.y);
        EXPECT_EQ(layout.getLines()[1].y, c.y + 10);
    }
}

TEST(TextLayoutTest, WithoutABoxTheTextSetsTheSizeAndLinesAlignToTheWidest)
{
    // Padding is added on each side: 40 + 2 * 2 = 44 wide. The short line is right-aligned to the
    // widest, not to the outer edge: 2 + (40 - 20) = 22.
    TextLayout::Params params;
    params.lineHeight = 12;
    params.padding = 2;
    params.hAlignment = TextHAlignment::RIGHT;
    const TextLayout layout = TextLayout::build("abcd\nab", params, fixedPitch);
    EXPECT_EQ(layout.getWidth(), 40 + 4);
    EXPECT_EQ(layout.getHeight(), 2 * 12 + 4);
    EXPECT_EQ(layout.getLines()[0].x, 2);
    EXPECT_EQ(layout.getLines()[1].x, 22);
    EXPECT_EQ(layout.getLines()[0].y, 2);

    // The padding is not added to an empty text, so its size is 0 and not 4.
    const TextLayout empty = TextLayout::build("", params, fixedPitch);
    EXPECT_EQ(empty.getWidth(), 0);
    EXPECT_EQ(empty.getHeight(), 0);
}

TEST(TextLayoutTest, ABoxWidthWrapsAndTheTighterLimitWins)
{
    TextLayout::Params params;
    params.lineHeight = 10;
    params.boxWidth = 60;
    // "aa bb" is 50 and fits in 60, while " cc" would make it 80.
    EXPECT_EQ(TextLayout::build("aa bb cc", params, fixedPitch).getLines().size(), 2u);
    // Now "aa bb" exceeds 30 and each word gets its own line. The width stays that of the box, and
    // the height, with no box height set, is 3 * 10.
    params.maxLineWidth = 30;
    const TextLayout layout = TextLayout::build("aa bb cc", params, fixedPitch);
    EXPECT_EQ(layout.getLines().size(), 3u);
    EXPECT_EQ(layout.getWidth(), 60);
    EXPECT_EQ(layout.getHeight(), 30);
}

// A tall font's line heights, or a wide measure, once overflowed the box and positions.
TEST(TextLayoutTest, HugeLineHeightsAndWidthsStayInTheIntRange)
{
    // Three lines and the padding come to 6000000010, beyond an int, and signed overflow is
    // undefined, so results must stop at the largest int. The second line's top, 2000000000 + 5,
    // still fits and stays exact; the third, 4000000005, is clamped.
    TextLayout::Params params;
    params.lineHeight = 2000000000;
    params.padding = 5;
    const TextLayout layout = TextLayout::build("A\nA\nA", params, [](const std::string&) {
        return std::numeric_limits<int>::max();
    });
    constexpr int kMax = std::numeric_limits<int>::max();
    EXPECT_EQ(layout.getHeight(), kMax);
    EXPECT_EQ(layout.getWidth(), kMax);
    ASSERT_EQ(layout.getLines().size(), 3u);
    EXPECT_EQ(layout.getLines()[0].y, 5);
    EXPECT_EQ(layout.getLines()[1].y, 2000000005);
    EXPECT_EQ(layout.getLines()[2].y, kMax);
    // The lines are equally wide, so each is the widest one and starts at the padding, even with
    // the total width clamped.
    EXPECT_EQ(layout.getLines()[0].x, 5);
}
