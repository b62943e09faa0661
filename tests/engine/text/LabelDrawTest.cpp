// Labels drawn for real through EGL: TrueType text in its colour, bitmap-font glyphs from
// their page.
#include <gtest/gtest.h>

#include <vector>

#include "support/TempDir.h"
#include "../renderer/EglFixture.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Image.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {

// A tiny bitmap font: "A" is a solid red 6 x 8 block, "B" a green 5 x 8 one, on a 32 x 16
// page; B kerns 2 pixels under A.
const char* kFnt =
    "info face=\"Blocks\" size=8\n"
    "common lineHeight=10 base=8 scaleW=32 scaleH=16 pages=1\n"
    "page id=0 file=\"blocks.png\"\n"
    "char id=65 x=0 y=0 width=6 height=8 xoffset=0 yoffset=2 xadvance=7 page=0\n"
    "char id=66 x=8 y=0 width=5 height=8 xoffset=1 yoffset=2 xadvance=6 page=0\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=4 page=0\n"
    "kerning first=65 second=66 amount=-2\n";

bool writeBlocksPage(const std::string& path)
{
    std::vector<std::uint8_t> rgba(32 * 16 * 4, 0);
    const auto fill = [&](int x0, int w, Color4B c) {
        for (int y = 0; y < 8; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                std::uint8_t* p = &rgba[(y * 32 + x) * 4];
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        }
    };
    fill(0, 6, Color4B(255, 0, 0, 255));
    fill(8, 5, Color4B(0, 255, 0, 255));
    Image* image = Image::create();
    return image->initWithRawData(rgba.data(), 32, 16, false) && image->saveToFile(path);
}

class LabelDrawTest : public EglFixture {
protected:
    void SetUp() override
    {
        EglFixture::SetUp();
        FileUtils::getInstance()->setDefaultResourceRootPath(QUIZ_RESOURCES_DIR);
        FileUtils::getInstance()->addSearchPath("fonts");
    }

    Scene* sceneWith(Label* label, const Vec2& position)
    {
        Scene* scene = Scene::create();
        label->setAnchorPoint(Vec2(0, 0));
        label->setPosition(position);
        scene->addChild(label);
        return scene;
    }
};

}  // namespace

TEST_F(LabelDrawTest, ATrueTypeLabelDrawsInItsColourInsideItsBoxOnce)
{
    Label* label = Label::createWithTTF(u8"Việt", "Roboto-Bold.ttf", 24);
    ASSERT_NE(label, nullptr);
    label->setTextColor(Color4B(255, 0, 0, 255));
    show(sceneWith(label, Vec2(10, 10)));
    frame();
    frame();
    EXPECT_EQ(label->getTextureRenderCount(), 1u);  // not once per frame

    const int right = 10 + static_cast<int>(label->getContentSize().width);
    const int top = 10 + static_cast<int>(label->getContentSize().height);
    ASSERT_LT(right, kWidth);
    ASSERT_LT(top, kHeight);
    int red = 0;
    int strayOutside = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Color4B p = pixel(x, y);
            const bool inside = x >= 10 && x < right && y >= 10 && y < top;
            if (!inside && (p.r || p.g || p.b)) ++strayOutside;
            if (inside && colorNear(p, Color4B(255, 0, 0, 255), 2)) ++red;
            EXPECT_EQ(p.g, 0);  // red text on black: no other colour anywhere
        }
    }
    EXPECT_GT(red, 60);
    EXPECT_EQ(strayOutside, 0);

    // The node colour tints the text without drawing it again.
    label->setTextColor(Color4B::WHITE);
    label->setColor(Color3B(0, 0, 255));
    frame();
    int blue = 0;
    for (int y = 10; y < top; ++y) {
        for (int x = 10; x < right; ++x) blue += colorNear(pixel(x, y), Color4B(0, 0, 255, 255), 2) ? 1 : 0;
    }
    EXPECT_GT(blue, 60);
    EXPECT_EQ(label->getTextureRenderCount(), 2u);
}

TEST_F(LabelDrawTest, ABitmapFontLabelLaysOutItsGlyphsFromThePage)
{
    testing_support::TempDir dir;
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(kFnt, dir.path() + "blocks.fnt"));
    ASSERT_TRUE(writeBlocksPage(dir.path() + "blocks.png"));

    // Two lines: "AB AB" (7 - 2 + 6 + 4 + 7 - 2 + 6 = 26 wide) and "AB" centred under it.
    Label* label = Label::createWithBMFont(dir.path() + "blocks.fnt", "AB AB AB", TextHAlignment::CENTER, 26);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getStringNumLines(), 2);
    EXPECT_EQ(label->getContentSize(), Size(26, 20));
    show(sceneWith(label, Vec2(10, 10)));

    struct Probe {
        int x, y;
        Color4B colour;
    };
    const Color4B red(255, 0, 0, 255), green(0, 255, 0, 255), black(0, 0, 0, 255);
    const Probe probes[] = {
        // First line: glyph rows 2..9 of the slot at the top, world y 20..27.
        {12, 24, red},    // A at x 10..15
        {18, 24, green},  // B at x 16..20 (pen 5, offset 1)
        {27, 24, red},    // the second A at x 25..30
        {33, 24, green},  // the second B at x 31..35
        {12, 29, black},  // above the glyphs (y offset 2)
        // Second line, 7 in from the left, world y 10..17.
        {12, 14, black},
        {19, 14, red},    // A at x 17..22
        {25, 14, green},  // B at x 23..27
        {30, 14, black},
    };
    for (const Probe& p : probes) {
        EXPECT_TRUE(colorNear(pixel(p.x, p.y), p.colour, 2)) << p.x << "," << p.y;
    }

    label->setString("BA");  // no kerning this way round: B at 1..5, A at 6..11 (world 11..15, 16..21)
    frame();
    EXPECT_EQ(label->getContentSize(), Size(13, 10));
    EXPECT_TRUE(colorNear(pixel(12, 14), green, 2));
    EXPECT_TRUE(colorNear(pixel(19, 14), red, 2));
}
