/*
 * Checks the size, texture rectangle and frame a sprite reports when it is made from a texture, a
 * frame, a cached frame name or an image file. Textures are built from pixels in memory, except in
 * the last test, which writes PNG files and loads them through a search path. The failure cases
 * clear the engine log first and then look for the missing name in it, so an older line cannot
 * satisfy the check. A failed change has to leave the sprite as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../renderer/TestImages.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/cache/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

// Sprites without GL: sizes, frames and failures; what they draw is checked in the
// renderer's pixel tests.
class SpriteTest : public testing_support::EngineFixture {
protected:
    Texture2D* texture(int width, int height)
    {
        // Four bytes per pixel, so 64 x 32 takes 8192 bytes. initWithData gets no length, so the
        // buffer has to match the size passed with it.
        std::vector<std::uint8_t> pixels(width * height * 4, 255);
        Texture2D* t = Texture2D::create();
        EXPECT_TRUE(t->initWithData(pixels.data(), width, height, true));
        return t;
    }
};

TEST_F(SpriteTest, ContentSizeIsTheUntrimmedSizeOfWhatItShows)
{
    Texture2D* sheet = texture(64, 32);
    Sprite* whole = Sprite::createWithTexture(sheet);
    EXPECT_EQ(whole->getContentSize(), Size(64, 32));
    EXPECT_EQ(whole->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);

    Sprite* part = Sprite::createWithTexture(sheet, Rect(8, 0, 10, 20));
    EXPECT_EQ(part->getContentSize(), Size(10, 20));

    // Trimmed: 10 x 12 of a 16 x 16 picture, moved 1 left and 2 up from the centre.
    SpriteFrame* trimmed = SpriteFrame::createWithTexture(sheet, Rect(0, 0, 10, 12), false, Vec2(-1, 2), Size(16, 16));
    Sprite* framed = Sprite::createWithSpriteFrame(trimmed);
    EXPECT_EQ(framed->getContentSize(), Size(16, 16));
    // Centring 10 x 12 in 16 x 16 leaves margins of 3 and 2; adding the frame's offset (-1, 2)
    // gives (2, 4).
    EXPECT_EQ(framed->getOffsetPosition(), Vec2(2, 4));
    EXPECT_TRUE(framed->isFrameDisplayed(trimmed));
    framed->setFlippedX(true);  // mirrored about the untrimmed centre
    // The flip negates the horizontal offset, 3 + 1 = 4, while y stays 2 + 2 = 4.
    EXPECT_EQ(framed->getOffsetPosition(), Vec2(4, 4));

    // A plain texture replaces the frame, so both the untrimmed 16 x 16 size and the frame pointer
    // have to go.
    framed->setTexture(texture(5, 7));
    EXPECT_EQ(framed->getContentSize(), Size(5, 7));
    EXPECT_EQ(framed->getSpriteFrame(), nullptr);
}

TEST_F(SpriteTest, FramesByNameComeFromTheSpriteFrameCache)
{
    Texture2D* sheet = texture(32, 32);
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::createWithTexture(sheet, Rect(0, 0, 8, 8)), "a.png");
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::createWithTexture(sheet, Rect(8, 8, 4, 6)), "b.png");
    Sprite* sprite = Sprite::createWithSpriteFrameName("a.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), sheet);
    sprite->setSpriteFrame("b.png");
    EXPECT_EQ(sprite->getTextureRect(), Rect(8, 8, 4, 6));
    EXPECT_EQ(sprite->getContentSize(), Size(4, 6));

    engine().clearLog();
    sprite->setSpriteFrame("missing.png");  // logged, nothing changes
    EXPECT_EQ(sprite->getTextureRect(), Rect(8, 8, 4, 6));
    EXPECT_EQ(Sprite::createWithSpriteFrameName("missing.png"), nullptr);
    EXPECT_TRUE(engine().logContains("missing.png"));
}

TEST_F(SpriteTest, MissingOrBrokenImageFilesGiveNoSpriteAndALogLine)
{
    const std::string dir = engine().writablePath();
    // The eight-byte PNG signature and two zeros: the file starts like a PNG but ends before a
    // complete chunk.
    ASSERT_TRUE(testimages::writeFile(dir + "broken.png", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0}));
    std::vector<std::uint8_t> pixels(3 * 2 * 4, 128);
    ASSERT_TRUE(testimages::writeFile(dir + "good.png", testimages::encodePng(pixels, 3, 2)));
    FileUtils::getInstance()->addSearchPath(dir, true);

    for (const char* name : {"nothing.png", "broken.png"}) {
        engine().clearLog();
        EXPECT_EQ(Sprite::create(name), nullptr) << name;
        EXPECT_TRUE(engine().logContains(name)) << name;
    }
    Sprite* good = Sprite::create("good.png");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->getContentSize(), Size(3, 2));
    good->setTexture(std::string("nothing.png"));  // keeps the texture it had
    EXPECT_EQ(good->getContentSize(), Size(3, 2));
    // The cache finds the texture by the short name given to create, without the directory.
    EXPECT_EQ(good->getTexture(), TextureCache::getInstance()->getTextureForKey("good.png"));
}

}  // namespace
