/*
 * Builds labels, changes their text, limits, font or look, and checks the size, line count,
 * texture and log that result. Nothing is shown on a screen: the pixels come from the image that
 * the label's texture keeps in memory. Asking for the texture is what makes a label draw pending
 * changes, so the tests call getTexture() at chosen moments and read the render count around it.
 * The resource root and the "fonts" search path are set before each test, since labels find their
 * fonts through them.
 */
#include "engine/text/Label.h"

#include <gtest/gtest.h>

#include "FontFixture.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

const std::string kQuestion = u8"Câu hỏi số một: Thủ đô của Việt Nam là gì?";

// The ink of a TrueType label's texture, from its pixels in memory (no GL here).
InkBox textureInk(Label* label)
{
    // Draws the label first if something changed. Empty text has no texture and gives an empty
    // box, whose width and height are 0.
    Texture2D* texture = label->getTexture();
    if (!texture || !texture->getImage()) return InkBox();
    const Image* image = texture->getImage();
    TextBitmap bitmap(image->getWidth(), image->getHeight());
    // Takes the image as rows of 4-byte pixels without padding, the form in which inkBox reads the
    // alpha byte.
    bitmap.rgba.assign(image->getData(), image->getData() + image->getDataLen());
    return inkBox(bitmap);
}

class LabelTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        FileUtils::getInstance()->setDefaultResourceRootPath(QUIZ_RESOURCES_DIR);
        FileUtils::getInstance()->addSearchPath("fonts");
    }
};

}  // namespace

TEST_F(LabelTest, ContentSizeFollowsTheTextAndWrapsAtTheMaxLineWidth)
{
    // One row gives a word, how many of them fill a line exactly and how many the text has; the
    // line width is measured from the font, so no pixel numbers need keeping up to date.
    struct Case {
        const char* font;
        const char* word;
        int perLine;    // words that just fit on a line
        int words;
        bool anywhere;  // line break without space: the words are run together
    };
    const Case cases[] = {
        {"RobotoCondensed-Regular.ttf", u8"Việt", 3, 3, false},
        {"RobotoCondensed-Regular.ttf", u8"Việt", 3, 7, false},
        {"RobotoCondensed-Regular.ttf", u8"hỏi", 1, 4, false},
        {"arialbd.ttf", u8"Thủ đô", 2, 9, false},  // a "word" holding a space breaks there too
        {"Roboto-Medium.ttf", u8"Nam", 2, 5, true},
        {"UVFMuseo500.ttf", u8"của", 4, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.font) + " " + c.word);
        const std::string gap = c.anywhere ? "" : " ";
        std::string line = c.word;
        // Builds the full line with the same gap as the text: "Việt Việt Việt" for 3 per line, or
        // "NamNam" for 2 when lines may break anywhere.
        for (int i = 1; i < c.perLine; ++i) line += gap + c.word;
        std::string text = c.word;
        for (int i = 1; i < c.words; ++i) text += gap + c.word;
        // The width of a full line, measured by a label of it.
        const float lineWidth = Label::createWithTTF(line, c.font, 20)->getContentSize().width;

        Label* label = Label::createWithTTF("", c.font, 20);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getContentSize(), Size::ZERO);
        // Both limits are set while the label is still empty, so setString lays the words out
        // under them.
        label->setLineBreakWithoutSpace(c.anywhere);
        label->setMaxLineWidth(lineWidth);
        label->setString(text);
        // Division rounded up: 7 words at 3 per line give (7 + 2) / 3 = 3 lines, 9 words at 2 give
        // 5.
        const int expectedLines = (c.words + c.perLine - 1) / c.perLine;
        EXPECT_EQ(label->getStringNumLines(), expectedLines);
        EXPECT_FLOAT_EQ(label->getContentSize().height, expectedLines * label->getLineHeight());
        // Each row has at least one full line, so the widest line equals the measured one. A space
        // left at the end of a wrapped line would make it wider and fail here.
        EXPECT_FLOAT_EQ(label->getContentSize().width, c.words >= c.perLine ? lineWidth : 0.0f);
        // The drawn text covers the lines it was laid out in.
        const InkBox ink = textureInk(label);
        // Ink taller than all lines but the last must reach into the last one; with a single line
        // the bound is 0, so some ink is still required.
        EXPECT_GT(ink.height(), (expectedLines - 1) * label->getLineHeight());
        EXPECT_LE(ink.right, label->getContentSize().width + 1);
    }

    // No maximum width is set here, so longer text widens the single line and never wraps.
    Label* growing = Label::createWithTTF("A", "Roboto-Bold.ttf", 20);
    float previous = growing->getContentSize().width;
    for (const std::string& text : {std::string("AB"), std::string("AB CD"), kQuestion}) {
        growing->setString(text);
        EXPECT_GT(growing->getContentSize().width, previous) << text;
        EXPECT_EQ(growing->getStringNumLines(), 1);
        previous = growing->getContentSize().width;
    }
}

TEST_F(LabelTest, DimensionsFixTheSizeAndAlignmentMovesTheTextInsideThem)
{
    Label* label = Label::createWithTTF("HH", "Roboto-Bold.ttf", 20, Size(200, 100));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(200, 100));
    // Taken before any setAlignment call, so this is the default placement, expected at the top
    // left.
    const InkBox topLeft = textureInk(label);
    label->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
    const InkBox centre = textureInk(label);
    label->setAlignment(TextHAlignment::RIGHT, TextVAlignment::BOTTOM);
    const InkBox bottomRight = textureInk(label);
    EXPECT_EQ(label->getContentSize(), Size(200, 100));

    EXPECT_LT(topLeft.left, 5);
    EXPECT_LT(topLeft.top, 10);
    // The box centre is (100, 50). The vertical margin is wider because the line's slot is what
    // gets centred, and capitals do not fill it evenly.
    EXPECT_NEAR((centre.left + centre.right) / 2.0f, 100.0f, 3.0f);
    EXPECT_NEAR((centre.top + centre.bottom) / 2.0f, 50.0f, 6.0f);
    // Columns run from 0 to 199, so at most 4 blank ones may remain at the right; at the bottom,
    // room is left for descenders that "HH" lacks.
    EXPECT_GT(bottomRight.right, 194);
    EXPECT_GT(bottomRight.bottom, 90);
    // Same glyphs, moved.
    EXPECT_EQ(topLeft.width(), bottomRight.width());
    EXPECT_EQ(topLeft.height(), bottomRight.height());

    // Zero dimensions give the size back to the text, far narrower than the 200 of the box.
    label->setDimensions(0, 0);
    EXPECT_LT(label->getContentSize().width, 60.0f);
}

TEST_F(LabelTest, AnOutlineGrowsTheSizeByTwiceItsThicknessUntilDisabled)
{
    Label* label = Label::createWithTTF(u8"Việt Nam", "RobotoCondensed-Bold.ttf", 20);
    const Size plain = label->getContentSize();
    label->enableOutline(Color4B(0, 0, 0, 255), 1);
    EXPECT_EQ(label->getContentSize(), Size(plain.width + 2, plain.height + 2));
    // The second outline replaces the first: 2 * 3 = 6 over the plain size, not 2 + 6 = 8.
    label->enableOutline(Color4B(0, 0, 0, 255), 3);
    EXPECT_EQ(label->getContentSize(), Size(plain.width + 6, plain.height + 6));
    label->disableEffect();
    EXPECT_EQ(label->getContentSize(), plain);
}

TEST_F(LabelTest, TheTextureIsDrawnAgainOnlyWhenTheTextOrItsLookChanges)
{
    Label* label = Label::createWithTTF("30", "Roboto-Bold.ttf", 40);
    Texture2D* first = label->getTexture();
    ASSERT_NE(first, nullptr);
    // Counts drawings, not requests: the first getTexture() made one, and the calls below must not
    // add to it.
    EXPECT_EQ(label->getTextureRenderCount(), 1u);
    label->getTexture();
    label->setString("30");                 // the same text
    label->setColor(Color3B(255, 0, 0));    // node tint: applied when drawing
    label->setOpacity(128);
    label->getTexture();
    EXPECT_EQ(label->getTextureRenderCount(), 1u);

    // The setters leave the drawing to the next getTexture(), which is why two changes cost one.
    label->setString("29");
    label->setTextColor(Color4B(255, 255, 0, 255));
    label->getTexture();
    EXPECT_EQ(label->getTextureRenderCount(), 2u);  // both changes in one drawing

    label->setString("");
    EXPECT_EQ(label->getTexture(), nullptr);
    EXPECT_EQ(label->getContentSize(), Size::ZERO);
}

TEST_F(LabelTest, TheTextColourIsInTheTexturePixels)
{
    Label* label = Label::createWithTTF("IH", "Roboto-Bold.ttf", 40);
    label->setTextColor(Color4B(0, 128, 255, 255));
    const Image* image = label->getTexture()->getImage();
    ASSERT_NE(image, nullptr);
    int solid = 0;
    for (std::size_t i = 0; i + 3 < image->getDataLen(); i += 4) {
        const std::uint8_t* p = image->getData() + i;
        // Edge pixels are partly covered and carry scaled-down colour, so the exact colour is
        // expected just where alpha is 255.
        if (p[3] != 255) continue;
        ++solid;
        EXPECT_EQ(p[0], 0);
        EXPECT_EQ(p[1], 128);
        EXPECT_EQ(p[2], 255);
    }
    EXPECT_GT(solid, 100);
}

TEST_F(LabelTest, FontsThatCannotOpenFallBackOrFail)
{
    Label* fallback = Label::createWithTTF("abc", "NoSuchFont.ttf", 20);
    ASSERT_NE(fallback, nullptr);
    EXPECT_TRUE(engine().logContains("NoSuchFont.ttf"));
    EXPECT_GT(fallback->getContentSize().width, 0.0f);

    // A system font name quietly becomes the default font.
    engine().clearLog();
    Label* system = Label::createWithSystemFont("abc", "Helvetica", 20);
    ASSERT_NE(system, nullptr);
    EXPECT_FALSE(engine().logContains("Helvetica"));
    // Both labels show "abc" at 20 points in the default font, so equal sizes tell that the system
    // name led to the same face.
    EXPECT_EQ(system->getContentSize(), fallback->getContentSize());

    // Switching to a font that cannot open keeps the label as it was.
    FontCache::getInstance()->setDefaultFontFile("AlsoMissing.ttf");
    // With the default font missing too, there is no fallback left and the switch must fail. The
    // refused config asks for 40 points, so a half-applied change would show in the size.
    const Size before = system->getContentSize();
    EXPECT_FALSE(system->setTTFConfig(TTFConfig("NoSuchFont.ttf", 40)));
    EXPECT_EQ(system->getContentSize(), before);
    EXPECT_EQ(Label::createWithTTF("abc", "NoSuchFont.ttf", 20), nullptr);
    EXPECT_EQ(Label::createWithBMFont("nosuch.fnt", "abc"), nullptr);
}
