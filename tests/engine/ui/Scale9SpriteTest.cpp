// The nine-slice sprite: corners keep their size at any preferred size, in its quads and
// in pixels drawn through EGL.
#include <algorithm>
#include <vector>

#include "../renderer/EglFixture.h"
#include "WidgetFixture.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/ui/Scale9Sprite.h"

using namespace engine;
using engine::ui::Scale9Sprite;

namespace {

// Takes the size from two opposite corners, which describes the quad fully only while it is an
// upright rectangle.
Rect quadRect(const Quad& q)
{
    return Rect(q.bl.x, q.bl.y, q.tr.x - q.bl.x, q.tr.y - q.bl.y);
}

std::vector<Rect> quadRects(Scale9Sprite* sprite)
{
    std::vector<Rect> rects;
    for (std::size_t i = 0; i < sprite->getQuadCount(); ++i) rects.push_back(quadRect(sprite->getQuad(i)));
    return rects;
}

// Looks for an equal rectangle anywhere in the list, so the tests don't depend on the order in
// which the sprite builds its quads.
bool contains(const std::vector<Rect>& rects, const Rect& r)
{
    return std::find(rects.begin(), rects.end(), r) != rects.end();
}

class Scale9SpriteTest : public WidgetFixture {};

TEST_F(Scale9SpriteTest, CornersKeepTheirSizeAtAnyPreferredSize)
{
    struct Case {
        Size preferred;
        Rect insets;  // zero: the middle third
        std::size_t quads;
        // Corner rects expected in node space: bottom-left, bottom-right, top-left, top-right.
        Rect corners[4];
    };
    // The picture is 30 x 30, so zero insets give corners of 10: at 200 x 90 the right ones start
    // at 200 - 10 = 190 and the top ones at 90 - 10 = 80. Insets count from the picture's top
    // left, so Rect(4, 6, 20, 10) leaves 30 - 4 - 20 = 6 on the right and 30 - 6 - 10 = 14 at the
    // bottom. In the last case two corners need 20 but have 12 x 16, so each gets half: 6 x 8.
    const Case cases[] = {
        {{30, 30}, Rect::ZERO, 9, {{0, 0, 10, 10}, {20, 0, 10, 10}, {0, 20, 10, 10}, {20, 20, 10, 10}}},
        {{200, 90}, Rect::ZERO, 9, {{0, 0, 10, 10}, {190, 0, 10, 10}, {0, 80, 10, 10}, {190, 80, 10, 10}}},
        // Left 4, right 6, top 6, bottom 14.
        {{100, 50}, Rect(4, 6, 20, 10), 9, {{0, 0, 4, 14}, {94, 0, 6, 14}, {0, 44, 4, 6}, {94, 44, 6, 6}}},
        // Smaller than two corners: they shrink in proportion and the middle goes.
        {{12, 16}, Rect::ZERO, 4, {{0, 0, 6, 8}, {6, 0, 6, 8}, {0, 8, 6, 8}, {6, 8, 6, 8}}},
    };
    const std::string file = picture("frame.png", 30, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.preferred.width << "x" << c.preferred.height);
        Scale9Sprite* sprite = Scale9Sprite::create(file, c.insets);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getOriginalSize(), Size(30, 30));
        sprite->setPreferredSize(c.preferred);
        EXPECT_EQ(sprite->getContentSize(), c.preferred);
        const std::vector<Rect> rects = quadRects(sprite);
        EXPECT_EQ(rects.size(), c.quads);
        // Only the corners are compared by position; the edges and the middle are covered by the
        // quad count alone.
        for (const Rect& corner : c.corners) {
            EXPECT_TRUE(contains(rects, corner)) << corner.origin.x << "," << corner.origin.y << " " << corner.size.width
                                                 << "x" << corner.size.height;
        }
    }
}

TEST_F(Scale9SpriteTest, DefaultInsetsAreTheMiddleThirdAndAMissingPictureIsNull)
{
    // Sides of different length show that each axis is divided on its own: 30 / 3 = 10 across and
    // 60 / 3 = 20 down.
    Scale9Sprite* sprite = Scale9Sprite::create(picture("frame.png", 30, 60));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getCapInsets(), Rect(10, 20, 10, 20));
    EXPECT_EQ(sprite->getContentSize(), Size(30, 60));  // follows the picture until sized
    EXPECT_EQ(Scale9Sprite::create("no-such-frame.png"), nullptr);
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrameName("no-such-frame"), nullptr);
    EXPECT_TRUE(engine().logContains("no-such-frame"));
}

// 9 x 9 picture of 3 x 3 cells, each its own colour, drawn with nearest filtering.
class Scale9SpriteDrawTest : public EglFixture {
protected:
    static constexpr Color4B kCells[3][3] = {
        {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}},          // top row
        {{255, 255, 0, 255}, {255, 255, 255, 255}, {0, 255, 255, 255}},  // middle row
        {{255, 0, 255, 255}, {128, 0, 0, 255}, {0, 0, 128, 255}},        // bottom row
    };

    // Writes the pixels row by row from the top, y / 3 and x / 3 choosing the cell, so rows 0 to 2
    // come from kCells[0]. The default insets of a 9 x 9 picture fall exactly on the cell borders,
    // which makes each slice a single colour.
    Scale9Sprite* makeSprite()
    {
        std::vector<std::uint8_t> rgba;
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 9; ++x) {
                const Color4B& c = kCells[y / 3][x / 3];
                rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
            }
        }
        Texture2D* texture = makeTexture(rgba, 9, 9);
        return Scale9Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(0, 0, 9, 9)));
    }
};

// Before C++17 a static constexpr array needs this definition outside the class, because EXPECT_EQ
// binds its elements by reference.
constexpr Color4B Scale9SpriteDrawTest::kCells[3][3];

TEST_F(Scale9SpriteDrawTest, CornersStayThreePixelsWhateverTheSize)
{
    const Size sizes[] = {{60, 40}, {20, 44}};
    for (const Size& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
        Scene* scene = Scene::create();
        Scale9Sprite* sprite = makeSprite();
        ASSERT_NE(sprite, nullptr);
        // With this anchor the position is the sprite's lower left corner, so the pixel positions
        // below follow from 10 and the size alone.
        sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        sprite->setPosition(10, 10);
        sprite->setPreferredSize(size);
        scene->addChild(sprite);
        show(scene);
        frame();

        const int left = 10, bottom = 10;
        // The last pixels inside the sprite, hence the - 1: at 60 x 40 they are 69 and 49.
        const int right = 10 + int(size.width) - 1, top = 10 + int(size.height) - 1;
        // Frame pixels count from the bottom-left; picture rows from the top.
        EXPECT_EQ(pixel(left, bottom), kCells[2][0]);
        EXPECT_EQ(pixel(left + 2, bottom + 2), kCells[2][0]);
        // Offsets 0 to 2 lie in the corner, and offset 3 is the first pixel of the stretched edge.
        // Testing both sides of that border catches a corner that grew as well as one that shrank.
        EXPECT_EQ(pixel(left + 3, bottom + 1), kCells[2][1]);
        EXPECT_EQ(pixel(left + 1, bottom + 3), kCells[1][0]);
        EXPECT_EQ(pixel(right, bottom), kCells[2][2]);
        EXPECT_EQ(pixel(right - 2, bottom + 2), kCells[2][2]);
        EXPECT_EQ(pixel(right - 3, bottom), kCells[2][1]);
        EXPECT_EQ(pixel(left, top), kCells[0][0]);
        EXPECT_EQ(pixel(left + 2, top - 2), kCells[0][0]);
        EXPECT_EQ(pixel(left + 2, top - 3), kCells[1][0]);
        EXPECT_EQ(pixel(right, top), kCells[0][2]);
        EXPECT_EQ(pixel(right - 2, top - 2), kCells[0][2]);
        EXPECT_EQ(pixel(right - 3, top - 1), kCells[0][1]);
        EXPECT_EQ(pixel((left + right) / 2, (bottom + top) / 2), kCells[1][1]);
        // Nothing outside the preferred size: the frame's clear colour.
        EXPECT_EQ(pixel(right + 1, top + 1), Color4B::BLACK);
        EXPECT_EQ(pixel(left - 1, bottom - 1), Color4B::BLACK);
    }
}

}  // namespace
