/*
 * Checks that bitmap-font text is parsed into metrics, pages, glyphs and kerning, and that line
 * widths are measured from them. Most tests parse strings in memory, where the path argument
 * serves to place the page images. The last one goes through FontCache and real files, and needs
 * the fixture for search paths and the captured log.
 */
#include "engine/text/BMFontConfiguration.h"

#include <gtest/gtest.h>

#include <limits>

#include "support/TempDir.h"
#include "FontFixture.h"
#include "engine/platform/FileUtils.h"

using namespace engine;

namespace {

// Three glyphs on one page, a kerning pair, CRLF line ends and a quoted face with spaces.
const char* kFnt =
    "info face=\"Tiny Pixel\" size=8 bold=0 italic=0 charset=\"\" unicode=1 padding=0,0,0,0\r\n"
    "common lineHeight=10 base=8 scaleW=32 scaleH=16 pages=1 packed=0\r\n"
    "page id=0 file=\"tiny_0.png\"\r\n"
    "chars count=3\r\n"
    "char id=65   x=0  y=0 width=6 height=8 xoffset=0 yoffset=2 xadvance=7 page=0 chnl=15\r\n"
    "char id=66   x=8  y=0 width=5 height=8 xoffset=1 yoffset=2 xadvance=6 page=0 chnl=15\r\n"
    "char id=32   x=0  y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=4 page=0 chnl=15\r\n"
    "char id=7879 x=16 y=0 width=6 height=12 xoffset=0 yoffset=0 xadvance=7 page=0 chnl=15\r\n"
    "kernings count=1\r\n"
    "kerning first=65 second=66 amount=-2\r\n";

}  // namespace

TEST(BMFontConfigurationTest, ReadsMetricsPagesGlyphsAndKerning)
{
    auto font = BMFontConfiguration::parse(kFnt, "/assets/fonts/tiny.fnt");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->getFace(), "Tiny Pixel");
    EXPECT_EQ(font->getFontSize(), 8);
    EXPECT_EQ(font->getLineHeight(), 10);
    EXPECT_EQ(font->getBase(), 8);
    ASSERT_EQ(font->getPages().size(), 1u);
    // The page name in the text is relative and is joined to the directory of the .fnt path.
    EXPECT_EQ(font->getPages().at(0), "/assets/fonts/tiny_0.png");

    const BMFontConfiguration::Glyph* b = font->getGlyph('B');
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->x, 8);
    EXPECT_EQ(b->width, 5);
    EXPECT_EQ(b->xOffset, 1);
    EXPECT_EQ(b->yOffset, 2);
    EXPECT_EQ(b->xAdvance, 6);
    // The same glyph as id 7879 in the text, which is decimal.
    EXPECT_NE(font->getGlyph(0x1EC7), nullptr);  // ệ
    EXPECT_EQ(font->getGlyph('C'), nullptr);

    struct Case {
        const char* line;
        int width;
    };
    // Kerning depends on order, so AB is 7 + 6 - 2 = 11 but BA is 13. A space is a glyph and
    // separates the pair, giving 17. C has no glyph: it adds no width and does not separate A from
    // B, so ACB is 11 again.
    const Case cases[] = {
        {"A", 7}, {"AB", 7 + 6 - 2}, {"BA", 6 + 7}, {"A B", 7 + 4 + 6}, {u8"Aệ", 14}, {"ACB", 7 + 6 - 2}, {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(font->measure(c.line), c.width) << c.line;
}

TEST(BMFontConfigurationTest, RefusesTextThatIsNoBitmapFont)
{
    // A refusal is an empty result, and both a common line and at least one glyph are required.
    EXPECT_FALSE(BMFontConfiguration::parse("", "x.fnt"));
    EXPECT_FALSE(BMFontConfiguration::parse("info face=\"x\"\nchar id=65 xadvance=3\n", "x.fnt"));  // no common line
    EXPECT_FALSE(BMFontConfiguration::parse("common lineHeight=10\n", "x.fnt"));                      // no glyph
    EXPECT_FALSE(BMFontConfiguration::parse("\x89PNG\r\n\x1a\n binary", "x.fnt"));
}

// Unbounded numbers once overflowed the sums of a line's advances and a text's lines.
TEST(BMFontConfigurationTest, HostileMetricsAreClampedAndSumsStayInRange)
{
    auto font = BMFontConfiguration::parse(
        "info size=99999999999\n"
        "common lineHeight=2000000000 base=-2000000000\n"
        "page id=-3 file=\"p.png\"\n"
        "char id=65 x=-5 y=70000 width=99999999999999999999 height=-1 xoffset=-2000000000 "
        "yoffset=2000000000 xadvance=2000000000 page=9999999\n"
        "kerning first=65 second=65 amount=-2000000000\n",
        "x.fnt");
    ASSERT_TRUE(font);
    // The input does not fit a 32-bit int, yet it ends at the upper limit instead of wrapping
    // round.
    EXPECT_EQ(font->getFontSize(), 4096);
    EXPECT_EQ(font->getLineHeight(), 4096);
    EXPECT_EQ(font->getBase(), -4096);
    // The negative page id is raised to 0, so the page is stored under that key.
    EXPECT_EQ(font->getPages().count(0), 1u);
    const BMFontConfiguration::Glyph* a = font->getGlyph('A');
    ASSERT_NE(a, nullptr);
    // Positions and sizes on the page are held to 0..16384, while offsets, advances and kerning
    // are held to -4096..4096 because they may be negative.
    EXPECT_EQ(a->x, 0);
    EXPECT_EQ(a->y, 16384);
    EXPECT_EQ(a->width, 16384);
    EXPECT_EQ(a->height, 0);
    EXPECT_EQ(a->xOffset, -4096);
    EXPECT_EQ(a->yOffset, 4096);
    EXPECT_EQ(a->xAdvance, 4096);
    EXPECT_EQ(a->page, 16384);
    EXPECT_EQ(font->getKerning('A', 'A'), -4096);
    // The kerning applies once, between the two letters, leaving 4096.
    EXPECT_EQ(font->measure("AA"), 4096 + 4096 - 4096);

    // 600,000 advances of 4096 (kerning aside) pass the int range: the width is clamped.
    auto wide = BMFontConfiguration::parse("common lineHeight=10\nchar id=65 xadvance=4096\n", "x.fnt");
    ASSERT_TRUE(wide);
    // The full sum would be 600,000 x 4096 = 2,457,600,000, above the int maximum of
    // 2,147,483,647.
    EXPECT_EQ(wide->measure(std::string(600000, 'A')), std::numeric_limits<int>::max());
}

// The fixture destroys FontCache and FileUtils after each test, so cached fonts and search paths
// do not carry over.
class BMFontFileTest : public FontFixture {};

TEST_F(BMFontFileTest, LoadsThroughTheSearchPathsOnceAndLogsMissingFiles)
{
    testing_support::TempDir temp;
    // A reference into temp, which must therefore stay alive; file names are appended directly, so
    // the path has to end in a slash.
    const std::string& dir = temp.path();
    FileUtils* files = FileUtils::getInstance();
    ASSERT_TRUE(files->writeStringToFile(kFnt, dir + "tiny.fnt"));
    files->addSearchPath(dir);

    auto first = FontCache::getInstance()->getBMFont("tiny.fnt");
    ASSERT_TRUE(first);
    // The page path follows the directory where the font was found, not the bare name asked for.
    // The page image itself is not written, so loading the font does not depend on it.
    EXPECT_EQ(first->getPages().at(0), dir + "tiny_0.png");
    // The short name and the full path yield the same font, so the cache does not treat them as
    // two.
    EXPECT_EQ(FontCache::getInstance()->getBMFont(dir + "tiny.fnt"), first);

    EXPECT_FALSE(FontCache::getInstance()->getBMFont("nosuch.fnt"));
    EXPECT_TRUE(logged("nosuch.fnt"));
}
