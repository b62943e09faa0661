/*
 * Loads small sprite sheets from a temporary folder and checks the named frames that come out of
 * them. A plist lists the frames; their texture is found by the name in the metadata, by a name
 * passed in, or is handed over as an object, and the frames then point into it. The fixture writes
 * the files, makes the folder a search path and collects log lines, so a test can also check that
 * a failed load is reported. Cache and file lookup are reached through shared instances, so the
 * engine is reset after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../renderer/TestImages.h"
#include "engine/base/Log.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/cache/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrame.h"

namespace {

using engine::Rect;
using engine::SpriteFrameCache;

// A sheet as texture packers write it: format 2, strings "{{x,y},{w,h}}".
const char* const kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>loading1.png</key>
        <dict>
            <key>frame</key><string>{{0,0},{16,8}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><false/>
            <key>sourceColorRect</key><string>{{0,0},{16,8}}</string>
            <key>sourceSize</key><string>{16,8}</string>
        </dict>
        <key>loading2.png</key>
        <dict>
            <key>frame</key><string>{{16,0},{8,12}}</string>
            <key>offset</key><string>{-1,2}</string>
            <key>rotated</key><true/>
            <key>sourceColorRect</key><string>{{0,0},{8,12}}</string>
            <key>sourceSize</key><string>{10,16}</string>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>format</key><integer>2</integer>
        <key>size</key><string>{32,16}</string>
        <key>textureFileName</key><string>sheet.png</string>
    </dict>
</dict>
</plist>
)";

// Format 3 names the same facts differently, for example textureRect for frame and textureRotated
// for rotated. This sheet has no textureFileName, so the test passes the image name itself.
const char* const kOtherSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>other.png</key>
        <dict>
            <key>textureRect</key><string>{{4,4},{4,4}}</string>
            <key>spriteOffset</key><string>{0,0}</string>
            <key>spriteSourceSize</key><string>{4,4}</string>
            <key>textureRotated</key><false/>
        </dict>
    </dict>
    <key>metadata</key>
    <dict><key>format</key><integer>3</integer></dict>
</dict>
</plist>
)";

// Gives each test its own folder with two sheets and their images. The files must be in place and
// the folder searchable before a test asks the cache for a sheet.
class SpriteFrameCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = testimages::makeTempDir("sheets");
        ASSERT_FALSE(dir_.empty());
        // At 4 bytes a pixel this is 32 * 16 * 4 = 2048 bytes; 32 by 16 is also the size in the
        // first sheet's metadata.
        std::vector<std::uint8_t> pixels(32 * 16 * 4, 200);
        ASSERT_TRUE(testimages::writeFile(dir_ + "sheet.png", testimages::encodePng(pixels, 32, 16)));
        ASSERT_TRUE(testimages::writeFile(dir_ + "other.png", testimages::encodePng(pixels, 32, 16)));
        writeText("sheet.plist", kSheet);
        writeText("other.plist", kOtherSheet);
        engine::FileUtils::getInstance()->addSearchPath(dir_, true);
        // Some tests provoke failures, so the echo is off and the lines go to logged_, where they
        // can be checked.
        engine::setLogEcho(false);
        engine::setLogSink([this](const std::string& line) { logged_.push_back(line); });
    }
    void TearDown() override
    {
        // The sink holds a pointer to this fixture, so it has to go before the object does.
        // Clearing it first also keeps lines logged during teardown out of logged_.
        engine::setLogSink(nullptr);
        engine::setLogEcho(true);
        engine::Director::getInstance()->reset();
        engine::FileUtils::destroyInstance();
        std::filesystem::remove_all(dir_);
    }
    void writeText(const std::string& name, const char* text)
    {
        std::ofstream out(dir_ + name);
        out << text;
    }

    std::string dir_;
    std::vector<std::string> logged_;
};

TEST_F(SpriteFrameCacheTest, SheetGivesNamedFramesWithRectsOnItsOwnTexture)
{
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheet.plist"));
    engine::SpriteFrame* first = cache->getSpriteFrameByName("loading1.png");
    engine::SpriteFrame* second = cache->getSpriteFrameByName("loading2.png");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->getRect(), Rect(0, 0, 16, 8));
    EXPECT_FALSE(first->isRotated());
    // The rect keeps the plist's 8 by 12 as written although the frame is rotated; width and
    // height are not swapped.
    EXPECT_EQ(second->getRect(), Rect(16, 0, 8, 12));
    EXPECT_TRUE(second->isRotated());
    EXPECT_EQ(second->getOffset(), engine::Vec2(-1, 2));
    EXPECT_EQ(second->getOriginalSize(), engine::Size(10, 16));
    // The texture named in the metadata, found beside the plist, shared through the cache.
    engine::Texture2D* texture = engine::TextureCache::getInstance()->getTextureForKey("sheet.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(first->getTexture(), texture);
    EXPECT_EQ(texture->getPixelsWide(), 32);
    EXPECT_EQ(cache->getSpriteFrameByName("loading3.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, RemovingASheetRemovesOnlyItsFrames)
{
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheet.plist"));
    ASSERT_TRUE(cache->addSpriteFramesWithFile("other.plist", "other.png"));
    engine::SpriteFrame* kept = cache->getSpriteFrameByName("loading1.png");
    ASSERT_NE(kept, nullptr);
    kept->retain();  // a sprite still showing it keeps its frame alive
    EXPECT_EQ(cache->getSpriteFrameByName("other.png")->getRect(), Rect(4, 4, 4, 4));

    cache->removeSpriteFramesFromFile("sheet.plist");
    EXPECT_EQ(cache->getSpriteFrameByName("loading1.png"), nullptr);
    EXPECT_EQ(cache->getSpriteFrameByName("loading2.png"), nullptr);
    EXPECT_NE(cache->getSpriteFrameByName("other.png"), nullptr);
    // The cache no longer has this frame; the retain above is what makes reading it valid.
    EXPECT_EQ(kept->getRect(), Rect(0, 0, 16, 8));
    kept->release();

    // Loading it again brings the frames back.
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheet.plist"));
    // Finding the frame shows that the sheet was read again, not skipped as already loaded.
    EXPECT_NE(cache->getSpriteFrameByName("loading2.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, GivenTextureIsUsedInsteadOfTheOneTheSheetNames)
{
    std::vector<std::uint8_t> pixels(64 * 64 * 4, 9);
    engine::Texture2D* given = engine::Texture2D::create();
    ASSERT_TRUE(given->initWithData(pixels.data(), 64, 64, true));
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheet.plist", given));
    EXPECT_EQ(cache->getSpriteFrameByName("loading1.png")->getTexture(), given);
    // The image named in the sheet is not even loaded.
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureForKey("sheet.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, MissingSheetOrTextureLogsAndAddsNothing)
{
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    EXPECT_FALSE(cache->addSpriteFramesWithFile("absent.plist"));
    EXPECT_FALSE(logged_.empty());
    // Emptied so that the next check proves the second failure logged a line of its own.
    logged_.clear();
    // The plist is still there, so this time only the texture is missing; frames without one must
    // not stay in the cache.
    std::filesystem::remove(dir_ + "sheet.png");
    EXPECT_FALSE(cache->addSpriteFramesWithFile("sheet.plist"));
    EXPECT_FALSE(logged_.empty());
    EXPECT_EQ(cache->getSpriteFrameCount(), 0u);
}

}  // namespace
