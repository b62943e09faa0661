/*
 * Checks that text laid out with a TrueType font has the expected size, line breaks and placement,
 * and that its rendered pixels agree with that layout. The usual path is a style passed through
 * the helpers into a laid-out text, whose lines and size are read first and whose bitmap is then
 * rendered and searched for ink. Vietnamese strings, composed and decomposed, run through many
 * tests because their stacked marks strain composing, wrapping and line height. The last tests
 * cover missing, invalid and truncated font files; they count log lines and change the shared font
 * cache's default, so the order of their steps matters.
 */
#include "engine/text/TrueTypeText.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/TempDir.h"
#include "FontFixture.h"
#include "engine/text/TrueTypeFont.h"
#include "engine/text/Utf8.h"

using namespace engine;

namespace {

// Bound to std::string, so the u8 literals here must yield plain char, as they do before C++20.
const std::string kQuestion = u8"Câu hỏi số một: Thủ đô của Việt Nam là gì?";
// The same sentence as kQuestion with its marks as separate code points, a dot below written
// before a circumflex. The letter đ has no decomposition and stays one code point. Composing must
// give back kQuestion byte for byte, so a change to one string needs the same change in the other.
const std::string kQuestionDecomposed =
    u8"Ca\u0302u ho\u0309i so\u0302\u0301 mo\u0323\u0302t: Thu\u0309 \u0111o\u0302 cu\u0309a "
    u8"Vie\u0323\u0302t Nam la\u0300 gi\u0300?";
// Has single spaces and no newline, which breaksInsideWords relies on when it accounts for every
// byte.
const std::string kLongQuestion =
    u8"Thủ đô của Việt Nam là thành phố nào trong các thành phố được kể tên sau đây?";

// Fields other than file and size keep their defaults; a test sets limits, alignment or outline on
// the result before laying out.
TrueTypeStyle style(const std::string& font, float size)
{
    TrueTypeStyle s;
    s.fontFile = font;
    s.fontSize = size;
    return s;
}

// Reports a failed set but still returns the object, because the ASSERT macros need a function
// returning void. The test therefore runs on after a failure here.
TrueTypeText laidOut(const std::string& text, const TrueTypeStyle& s)
{
    TrueTypeText t;
    EXPECT_TRUE(t.set(text, s)) << s.fontFile;
    return t;
}

// Where each line sits in the source text: true for a break inside a word.
std::vector<bool> breaksInsideWords(const std::string& text, const std::vector<TextLayout::Line>& lines)
{
    std::vector<bool> inside;
    // Byte offset in the source where the next line has to start.
    std::size_t pos = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A line must be a verbatim slice of the source, so altered or reordered text shows up
        // here.
        EXPECT_EQ(text.compare(pos, lines[i].text.size(), lines[i].text), 0) << "line " << i;
        pos += lines[i].text.size();
        // The last line has no break after it, so n lines give n - 1 entries.
        if (i + 1 == lines.size()) break;
        // A break at a space swallows that one space. For "ab cd" split into "ab" and "cd", pos is
        // 2 after the first line, the space moves it to 3 and false is recorded; the second line
        // then ends at 5, the size of the source.
        if (pos < text.size() && text[pos] == ' ') {
            ++pos;
            inside.push_back(false);
        } else {
            inside.push_back(true);
        }
    }
    // Nothing may be left over: text dropped at the end would leave pos short.
    EXPECT_EQ(pos, text.size());
    return inside;
}

}  // namespace

class TrueTypeTextTest : public FontFixture {};

TEST_F(TrueTypeTextTest, TheSizeGrowsWithTheText)
{
    const TrueTypeStyle s = style("RobotoCondensed-Regular.ttf", 20);
    float previous = 0.0f;
    // Each string extends the one before it, so the width has to grow strictly at every step.
    for (const char* text : {"A", "AB", "AB CD", u8"AB CD Việt", u8"AB CD Việt Nam"}) {
        const TrueTypeText t = laidOut(text, s);
        EXPECT_GT(t.getSize().width, previous) << text;
        EXPECT_EQ(t.getSize().height, t.getLineHeight()) << text;
        previous = t.getSize().width;
    }
    // Empty text is still a successful set, since laidOut expects true, but it takes no room, not
    // even one line's height.
    EXPECT_EQ(laidOut("", s).getSize(), Size::ZERO);
    // Twice the size, about twice the width.
    const float small = laidOut(kQuestion, s).getSize().width;
    const float large = laidOut(kQuestion, style("RobotoCondensed-Regular.ttf", 40)).getSize().width;
    // The tolerance allows for widths that do not scale exactly with the font size.
    EXPECT_NEAR(large / small, 2.0f, 0.1f);
}

TEST_F(TrueTypeTextTest, WrapsAtTheMaxLineWidth)
{
    struct Case {
        const char* font;
        float size;
        float maxWidth;
    };
    const Case cases[] = {
        {"RobotoCondensed-Regular.ttf", 20, 120},
        {"RobotoCondensed-Regular.ttf", 20, 250},
        {"arialbd.ttf", 25, 200},
        {"UVFMuseo500.ttf", 18, 160},
    };
    for (const Case& c : cases) {
        TrueTypeStyle s = style(c.font, c.size);
        // Taken before the limit is set, to measure the text unwrapped. The pointer outlives the
        // temporary text, so the font must be owned by something that lives longer.
        const TrueTypeFont* font = laidOut("x", s).getFont();
        const float oneLine = static_cast<float>(font->measure(kLongQuestion));
        s.maxLineWidth = c.maxWidth;
        const TrueTypeText t = laidOut(kLongQuestion, s);
        const auto& lines = t.getLayout().getLines();
        SCOPED_TRACE(std::string(c.font) + " max " + std::to_string(int(c.maxWidth)));

        // The unwrapped width sets the least number of lines expected: 500 at a limit of 120 gives
        // ceil(4.17) = 5.
        EXPECT_GE(lines.size(), static_cast<std::size_t>(std::ceil(oneLine / c.maxWidth)));
        EXPECT_LE(t.getSize().width, c.maxWidth);
        EXPECT_EQ(t.getSize().height, lines.size() * t.getLineHeight());
        for (const bool inside : breaksInsideWords(kLongQuestion, lines)) EXPECT_FALSE(inside);
        // Greedy: the next line's first word would not have fitted.
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
            EXPECT_LE(lines[i].width, c.maxWidth);
            // When the next line is a single word, find returns npos and substr takes the whole
            // line.
            const std::string next = lines[i + 1].text.substr(0, lines[i + 1].text.find(' '));
            // The space swallowed by the break is put back before measuring, as it would have
            // taken room too.
            EXPECT_GT(font->measure(lines[i].text + " " + next), c.maxWidth) << lines[i].text;
        }
    }
}

TEST_F(TrueTypeTextTest, BreaksBetweenWordsWhereTheyJustFit)
{
    TrueTypeStyle s = style("Roboto-Medium.ttf", 20);
    const TrueTypeFont* font = laidOut("x", s).getFont();
    // The limit is one unit wider than the first two words, so they fit and a third cannot join
    // them.
    s.maxLineWidth = static_cast<float>(font->measure(u8"Câu hỏi") + 1);
    const TrueTypeText t = laidOut(u8"Câu hỏi số một", s);
    // Fatal, because the next checks index both lines.
    ASSERT_EQ(t.getLayout().getLines().size(), 2u);
    EXPECT_EQ(t.getLayout().getLines()[0].text, u8"Câu hỏi");
    EXPECT_EQ(t.getLayout().getLines()[1].text, u8"số một");
}

TEST_F(TrueTypeTextTest, LineBreakWithoutSpaceBreaksInsideWords)
{
    TrueTypeStyle s = style("RobotoCondensed-Regular.ttf", 20);
    s.maxLineWidth = 75;
    s.breakWithoutSpace = true;
    const TrueTypeText t = laidOut(kLongQuestion, s);
    const auto inside = breaksInsideWords(kLongQuestion, t.getLayout().getLines());
    // One break inside a word is enough; others may still fall at spaces.
    EXPECT_NE(std::find(inside.begin(), inside.end(), true), inside.end());
    for (const auto& line : t.getLayout().getLines()) EXPECT_LE(line.width, 75) << line.text;

    s.breakWithoutSpace = false;
    const TrueTypeText atSpaces = laidOut(kLongQuestion, s);
    // Lines that may be filled up to the limit never need more of them than lines that must end at
    // a space.
    EXPECT_LE(t.getLayout().getLines().size(), atSpaces.getLayout().getLines().size());
}

TEST_F(TrueTypeTextTest, AlignmentPlacesTheInkInsideTheDimensions)
{
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        float centreX, centreY;  // expected centre of the ink, in the 200 x 100 box
    };
    // The -1 entries are placeholders: only the centred case reads centreX and centreY.
    const Case cases[] = {
        {TextHAlignment::LEFT, TextVAlignment::TOP, -1, -1},
        {TextHAlignment::CENTER, TextVAlignment::CENTER, 100, 50},
        {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, -1, -1},
    };
    for (const Case& c : cases) {
        TrueTypeStyle s = style("Roboto-Bold.ttf", 20);
        s.dimensions = Size(200, 100);
        s.hAlignment = c.h;
        s.vAlignment = c.v;
        const TrueTypeText t = laidOut("HH", s);
        // With fixed dimensions the size is the box itself, not the extent of the text in it.
        EXPECT_EQ(t.getSize(), Size(200, 100));
        const TextBitmap bitmap = t.render();
        ASSERT_EQ(bitmap.width, 200);
        ASSERT_EQ(bitmap.height, 100);
        const InkBox ink = inkBox(bitmap);
        // Fatal, since the edges of an empty ink box say nothing about placement.
        ASSERT_FALSE(ink.empty());
        if (c.h == TextHAlignment::LEFT) {
            EXPECT_LT(ink.left, 5);
            EXPECT_LT(ink.top, 10);
        } else if (c.h == TextHAlignment::RIGHT) {
            EXPECT_GT(ink.right, 194);
            EXPECT_GT(ink.bottom, 90);  // the baseline sits a descent above the bottom
        } else {
            EXPECT_NEAR((ink.left + ink.right) / 2.0f, c.centreX, 3.0f);
            // The line's slot is centred; the capitals sit in its upper part.
            EXPECT_NEAR((ink.top + ink.bottom) / 2.0f, c.centreY, 6.0f);
        }
    }
}

TEST_F(TrueTypeTextTest, AnOutlineGrowsTheSizeByTwiceItsThickness)
{
    // The second text has two lines to show that the outline is added once around the block, not
    // per line: thickness 3 adds 6 to the height, not 12.
    for (const char* text : {"Quiz", u8"Việt Nam\nThủ đô"}) {
        TrueTypeStyle s = style("RobotoCondensed-Bold.ttf", 20);
        // Measured while the style has no outline, so every thickness is compared with the same
        // base.
        const Size plain = laidOut(text, s).getSize();
        for (int thickness : {1, 2, 3}) {
            s.outline = thickness;
            const Size outlined = laidOut(text, s).getSize();
            EXPECT_EQ(outlined.width, plain.width + 2 * thickness) << text << " " << thickness;
            EXPECT_EQ(outlined.height, plain.height + 2 * thickness) << text << " " << thickness;
        }
    }
}

TEST_F(TrueTypeTextTest, TheOutlineIsDrawnUnderTheFillInItsOwnColour)
{
    TrueTypeStyle s = style("RobotoCondensed-Bold.ttf", 30);
    s.textColor = Color4B::WHITE;
    const InkBox plain = inkBox(laidOut("Quiz", s).render());
    s.outline = 2;
    s.outlineColor = Color4B(255, 0, 0, 255);
    const TextBitmap bitmap = laidOut("Quiz", s).render();
    const InkBox outlined = inkBox(bitmap);
    // Here the drawn ink is compared, not the layout size: 2 on each side makes 4, give or take
    // one pixel for soft edges.
    EXPECT_NEAR(outlined.width(), plain.width() + 4, 1);
    EXPECT_NEAR(outlined.height(), plain.height() + 4, 1);

    int white = 0;
    int red = 0;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            const std::uint8_t* p = bitmap.pixel(x, y);
            // Partly covered edge pixels hold blended or scaled colours, so only opaque ones can
            // be matched exactly.
            if (p[3] != 255) continue;
            // Pure white survives only if the fill lies over the outline; an outline drawn last
            // would paint it red.
            if (p[0] == 255 && p[1] == 255 && p[2] == 255) ++white;
            if (p[0] == 255 && p[1] == 0 && p[2] == 0) ++red;
        }
    }
    EXPECT_GT(white, 50);
    EXPECT_GT(red, 50);
}

TEST_F(TrueTypeTextTest, FullyCoveredPixelsHaveTheTextColour)
{
    TrueTypeStyle s = style("Roboto-Bold.ttf", 40);
    // Three different channel values, so swapped channels cannot go unnoticed.
    s.textColor = Color4B(0, 128, 255, 255);
    const TextBitmap bitmap = laidOut("IH", s).render();
    int solid = 0;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            const std::uint8_t* p = bitmap.pixel(x, y);
            ASSERT_LE(p[0], p[3]);  // premultiplied: no channel above alpha
            ASSERT_LE(p[2], p[3]);
            // At full alpha premultiplying changes nothing: 128 * 255 / 255 is still 128.
            if (p[3] == 255) {
                ++solid;
                EXPECT_EQ(p[0], 0);
                EXPECT_EQ(p[1], 128);
                EXPECT_EQ(p[2], 255);
            }
        }
    }
    // Keeps the test from passing on a bitmap with no opaque pixels, where the colour checks would
    // never run.
    EXPECT_GT(solid, 100);
}

TEST_F(TrueTypeTextTest, VietnameseRendersWithEveryGlyphInEveryShippedFont)
{
    const char* fonts[] = {"CarterOne.ttf", "Roboto-Bold.ttf", "Roboto-Medium.ttf",
                           "RobotoCondensed-Bold.ttf", "RobotoCondensed-Light.ttf",
                           "RobotoCondensed-Regular.ttf", "RobotoSlab-Light.ttf", "UVFMuseo300.ttf",
                           "UVFMuseo500.ttf", "UVFMuseo700.ttf", "arial.ttf", "arialbd.ttf",
                           "kenpixel.ttf"};
    for (const char* fontName : fonts) {
        SCOPED_TRACE(fontName);
        const TrueTypeText composed = laidOut(kQuestion, style(fontName, 20));
        const TrueTypeText decomposed = laidOut(kQuestionDecomposed, style(fontName, 20));
        const TrueTypeFont* font = composed.getFont();
        ASSERT_NE(font->getPath().find(fontName), std::string::npos);  // not the fallback
        EXPECT_TRUE(font->missingGlyphs(composed.getText()).empty());
        EXPECT_TRUE(font->missingGlyphs(decomposed.getText()).empty());
        // getText returns the text after composing, which is why the decomposed input equals
        // kQuestion here.
        EXPECT_EQ(decomposed.getText(), kQuestion);

        // Every letter leaves ink within its own advance.
        const TextBitmap bitmap = composed.render();
        const int x0 = composed.getLayout().getLines()[0].x;
        std::string prefix;
        for (std::size_t pos = 0; pos < kQuestion.size();) {
            // Steps by whole characters, since most accented letters take several bytes.
            const std::size_t next = utf8::nextCharacter(kQuestion, pos);
            const std::string ch = kQuestion.substr(pos, next - pos);
            // Measuring the whole prefix, rather than adding up single letters, gives the columns
            // where the line really places the letter. For the second letter the range runs from
            // the width of "C" to the width of "Câ".
            const int from = x0 + font->measure(prefix);
            prefix += ch;
            const int to = x0 + font->measure(prefix);
            if (ch != " ") {
                EXPECT_FALSE(inkBox(bitmap, from, to).empty()) << ch;
            }
            pos = next;
        }
        EXPECT_EQ(decomposed.render().rgba, bitmap.rgba);
    }
}

// A capital with two stacked marks reaches above the font's ascent: the line keeps its
// descenders and dots below, the marks keep their tops, alone and under an outline.
TEST_F(TrueTypeTextTest, MarksAboveTheAscentCutNothingOffTheLine)
{
    const char* fonts[] = {"CarterOne.ttf", "Roboto-Bold.ttf", "RobotoCondensed-Regular.ttf", "UVFMuseo500.ttf"};
    const std::string tail = u8" cứng gặp";
    for (const char* fontName : fonts) {
        // Run without and with an outline, because both need room above the capital.
        for (int outline : {0, 2}) {
            SCOPED_TRACE(std::string(fontName) + " outline " + std::to_string(outline));
            TrueTypeStyle s = style(fontName, 24);
            s.outline = outline;
            const TrueTypeText plain = laidOut(u8"O" + tail, s);
            const TrueTypeText tall = laidOut(u8"Ổ" + tail, s);
            // Without a mark above the ascent the comparison below would pass trivially.
            ASSERT_GT(tall.getFont()->rise(tall.getText()), 0) << "the case needs a mark above the ascent";
            const TextBitmap plainInk = plain.render();
            const TextBitmap tallInk = tall.render();
            // The tail's letters are the same in both: so is their ink, from the mark on ứ to
            // the descenders of g and p and the dot under ặ.
            const int plainFrom = plain.getLayout().getLines()[0].x + plain.getFont()->measure("O ");
            const int tallFrom = tall.getLayout().getLines()[0].x + tall.getFont()->measure(u8"Ổ ");
            const InkBox plainTail = inkBox(plainInk, plainFrom);
            const InkBox tallTail = inkBox(tallInk, tallFrom);
            // Heights are compared, not positions, so the line may sit lower in the bitmap to make
            // room for the marks.
            EXPECT_EQ(tallTail.height(), plainTail.height());
            // The capital's marks are whole: as tall as on a second line, which has the
            // empty first line above it to reach into.
            const TrueTypeText below = laidOut(u8"\nỔ" + tail, s);
            // Columns left of tallFrom hold only the capital, and the first line of the other text
            // is empty, so both boxes measure that one letter.
            EXPECT_EQ(inkBox(tallInk, 0, tallFrom).height(), inkBox(below.render(), 0, tallFrom).height());
        }
    }
}

TEST_F(TrueTypeTextTest, AFontWithoutSomeMarksStillShowsTheDecomposedText)
{
    // The Roboto Slab face has the precomposed letters but no combining circumflex.
    const TrueTypeText t = laidOut(kQuestionDecomposed, style("RobotoSlab-Light.ttf", 20));
    const TrueTypeFont* font = t.getFont();
    // The premise of the test: if the face gained this glyph, the next check would no longer show
    // that composing is what helps.
    ASSERT_FALSE(font->hasGlyph(0x0302));
    EXPECT_FALSE(font->missingGlyphs(kQuestionDecomposed).empty());
    EXPECT_TRUE(font->missingGlyphs(t.getText()).empty());
}

TEST_F(TrueTypeTextTest, CombiningMarksAreDrawnAboveAndBelowTheirLetter)
{
    std::shared_ptr<TrueTypeFont> font = FontCache::getInstance()->getTrueTypeFont("Roboto-Medium.ttf", 40);
    ASSERT_TRUE(font);
    // Draws straight through the font at the same origin each time, so tops and bottoms of
    // different strings can be compared directly.
    const auto ink = [&](const std::string& text) {
        TextBitmap bitmap(60, font->getGlyphHeight());
        font->drawLine(text, Color4B::WHITE, bitmap, 5, 0);
        return inkBox(bitmap);
    };
    const InkBox plain = ink("e");
    // Shaped straight from the marks (no composing): circumflex above, dot below.
    const InkBox marked = ink(u8"e\u0323\u0302");
    // Rows count downwards, so a smaller top means higher ink.
    EXPECT_LT(marked.top, plain.top - 5);
    EXPECT_GT(marked.bottom, plain.bottom + 3);
    const InkBox precomposed = ink(u8"ệ");
    EXPECT_NEAR(precomposed.top, marked.top, 1);
    EXPECT_NEAR(precomposed.bottom, marked.bottom, 1);
}

TEST_F(TrueTypeTextTest, AMissingFontFallsBackToTheDefaultFont)
{
    TrueTypeText t;
    ASSERT_TRUE(t.set("abc", style("NoSuchFont.ttf", 20)));
    EXPECT_TRUE(logged("NoSuchFont.ttf"));
    EXPECT_NE(t.getFont()->getPath().find("arial.ttf"), std::string::npos);
    EXPECT_GT(t.getSize().width, 0.0f);
    // A label changing its text does not say it again.
    const std::size_t lines = logLines.size();
    ASSERT_TRUE(t.set("abcd", style("NoSuchFont.ttf", 20)));
    EXPECT_EQ(logLines.size(), lines);

    // Changes the shared cache, so it has to follow the checks that need a working default. With
    // neither file to be found, set fails and leaves the text without a font.
    FontCache::getInstance()->setDefaultFontFile("AlsoMissing.ttf");
    TrueTypeText none;
    EXPECT_FALSE(none.set("abc", style("NoSuchFont.ttf", 20)));
    EXPECT_FALSE(none.hasFont());
    // A file that is there but is no font.
    const std::string notAFont = std::string(QUIZ_SOURCE_DIR) + "/assets/fonts/fontmap.tsv";
    EXPECT_FALSE(FontCache::getInstance()->getTrueTypeFont(notAFont, 20));
    EXPECT_TRUE(logged("cannot open"));
    const std::size_t before = logLines.size();
    // A different size of the same bad file: the failure is logged once per file, not once per
    // size.
    EXPECT_FALSE(FontCache::getInstance()->getTrueTypeFont(notAFont, 24));
    EXPECT_EQ(logLines.size(), before);
}

// The font library opens a font file cut in half and draws blanks for the glyphs it lost:
// such a file is refused at opening, with a log line naming it (once, however it is used).
TEST_F(TrueTypeTextTest, ATruncatedFontFileIsNamedInTheLogWhenItFails)
{
    for (const char* name : {"arial.ttf", "RobotoCondensed-Bold.ttf"}) {
        SCOPED_TRACE(name);
        const std::string shipped = FileUtils::getInstance()->fullPathForFilename(name);
        ASSERT_FALSE(shipped.empty());
        const std::string bytes = FileUtils::getInstance()->getStringFromFile(shipped);
        // A fresh directory for each font, alive until the end of the pass because the cut file is
        // used throughout it.
        testing_support::TempDir dir;
        const std::string cut = dir.path() + "half-" + name;
        ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(bytes.substr(0, bytes.size() / 2), cut));
        // Drops earlier messages so that only those caused by the cut file are counted.
        logLines.clear();
        std::shared_ptr<TrueTypeFont> font = TrueTypeFont::open(cut, 20, 0);
        if (font) {
            TextBitmap bitmap(400, font->getGlyphHeight());
            // Used twice so that a message repeated on every use would raise the count above one.
            for (int i = 0; i < 2; ++i) {
                font->measure(kQuestion);
                font->drawLine(kQuestion, Color4B::WHITE, bitmap, 0, 0);
            }
        }
        int naming = 0;
        for (const std::string& line : logLines) naming += line.find(cut) != std::string::npos ? 1 : 0;
        // Zero would mean the damage went unreported, and more than one that it was repeated.
        EXPECT_EQ(naming, 1);
    }
}
