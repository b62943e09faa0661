/*
 * Checks the counted loading of textures and sprite sheets by ImageManager against the engine's
 * real caches. The fixture writes small images and sheets to disk; tests then register them in
 * named sets or load them directly, and compare the manager's log lines, its counts and the cache
 * contents. The log shows the order of loads and releases, so reading it also empties it, and each
 * comparison covers just the steps since the one before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/cache/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Image.h"
#include "framework/resources/ImageManager.h"
#include "support/EngineFixture.h"

namespace {

using vorn::ImageManager;
using vorn::SpriteFrameInfo;
using Lines = std::vector<std::string>;

// Real files in the writable directory, which is also a search path of the file utilities.
class ImageManagerTest : public testing_support::EngineFixture {
protected:
    // The base fixture comes first because the engine supplies the writable path. Adding that path
    // lets files be found by bare name, the same name that serves as cache key.
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine::FileUtils::getInstance()->addSearchPath(engine().writablePath(), true);
    }

    // A 2 x 2 PNG.
    void writePng(const std::string& name)
    {
        // Four pixels of four bytes each make the 16 bytes; every fourth byte is 255, so all the
        // pixels are opaque.
        const std::uint8_t rgba[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 255};
        engine::Image* image = engine::Image::create();
        ASSERT_TRUE(image->initWithRawData(rgba, 2, 2, false));
        ASSERT_TRUE(image->saveToFile(engine().writablePath() + name));
    }

    // A sheet with the one frame `frameName` over the texture it names.
    void writeSheet(const std::string& name, const std::string& frameName, const std::string& texture)
    {
        // The geometry is kept as text in the sheet's own notation; the frame covers the whole 2 x
        // 2 image, unrotated and without offset.
        engine::ValueMap frame{{"frame", engine::Value("{{0,0},{2,2}}")},
                               {"offset", engine::Value("{0,0}")},
                               {"rotated", engine::Value(false)},
                               {"sourceSize", engine::Value("{2,2}")}};
        // Frames are keyed by name. The texture named in the metadata is the one used when a sheet
        // is loaded without a texture of its own.
        engine::ValueMap sheet{{"frames", engine::Value(engine::ValueMap{{frameName, engine::Value(frame)}})},
                               {"metadata", engine::Value(engine::ValueMap{{"format", engine::Value(2)},
                                                                           {"textureFileName", engine::Value(texture)}})}};
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeValueMapToFile(sheet, engine().writablePath() + name));
    }

    // The manager's own log lines since the last call.
    Lines takeLines()
    {
        // Clearing drops the whole log, not just the lines returned, so checks on lines of other
        // classes have to come before this call.
        Lines mine;
        for (const std::string& line : engine().logLines()) {
            if (line.rfind("load ", 0) == 0 || line.rfind("unload ", 0) == 0) mine.push_back(line);
        }
        engine().clearLog();
        return mine;
    }

    static engine::TextureCache* textures() { return engine::TextureCache::getInstance(); }
    static engine::SpriteFrameCache* frames() { return engine::SpriteFrameCache::getInstance(); }

    // GoogleTest builds a new fixture object for each test, so the counts start afresh although
    // the engine caches are singletons.
    ImageManager images;
};

TEST_F(ImageManagerTest, TexturesAreCachedUnderTheirNameAndAMissingOneStillCounts)
{
    writePng("real.png");
    images.addTexture("scene", "real.png");
    images.addTexture("scene", "missing.png");
    // Compared as a difference, so textures that are already in the cache do not matter.
    const std::size_t before = textures()->getTextureCount();
    images.load("scene", true);
    EXPECT_TRUE(engine().logContains("TextureLoader: texture missing.png not found"));
    EXPECT_EQ(takeLines(), (Lines{"load texture: real.png", "load texture: missing.png"}));
    engine::Texture2D* real = textures()->getTextureForKey("real.png");
    ASSERT_NE(real, nullptr);
    EXPECT_EQ(textures()->getTextureKey(real), "real.png");  // the name, not the full path
    EXPECT_EQ(textures()->getTextureCount(), before + 1);
    // The count records requests, not successes: a missing file has a count of 1, which the later
    // unload takes back like any other.
    EXPECT_EQ(images.getTextureLoader().getCount("missing.png"), 1);

    // The release of the set reaches the cache for both; the missing one removes nothing.
    images.unloadTexture("scene");
    EXPECT_EQ(takeLines(), (Lines{"unload texture: real.png", "unload texture: missing.png"}));
    EXPECT_EQ(textures()->getTextureForKey("real.png"), nullptr);
    EXPECT_EQ(textures()->getTextureCount(), before);
}

// The counter key combines the hashes of sheet and texture by XOR. Two equal texts cancel out, so
// each descriptor of that form has key 0, whatever its text.
TEST_F(ImageManagerTest, DescriptorsCountByTheXorOfTheirTwoTexts)
{
    using Key = std::uint32_t (*)(const SpriteFrameInfo&);
    // A function pointer with a fixed parameter type lets the calls below pass plain braced pairs
    // as descriptors.
    const Key key = vorn::resourceKey<SpriteFrameInfo>;
    EXPECT_EQ(key({"a.plist", "a.plist"}), 0u);
    EXPECT_EQ(key({"", ""}), 0u);
    EXPECT_NE(key({"ui.plist", "red.png"}), key({"ui.plist", "blue.png"}));

    writePng("red.png");
    writePng("blue.png");
    // The sheet itself names red.png, so the load with blue.png below gives it a different
    // texture.
    writeSheet("ui.plist", "dot.png", "red.png");
    // The same sheet with two textures: two counts, two loads.
    images.loadSpriteFrame("ui.plist", "red.png");
    images.loadSpriteFrame("ui.plist", "blue.png");
    EXPECT_EQ(takeLines(), (Lines{"load sprite frame: ui.plist: red.png", "load sprite frame: ui.plist: blue.png"}));
    EXPECT_EQ(images.getSpriteFrameLoader().getCount({"ui.plist", "red.png"}), 1);
    EXPECT_EQ(images.getSpriteFrameLoader().getCount({"ui.plist", "blue.png"}), 1);

    // Equal texts share the count of key 0: the second descriptor loads nothing.
    images.loadSpriteFrame("x", "x");
    images.loadSpriteFrame("y", "y");
    // Only the first load is logged: the second finds key 0 already counted and raises it to 2,
    // although its texts differ. No files named x or y are written, so the count does not depend
    // on the load finding anything.
    EXPECT_EQ(takeLines(), (Lines{"load sprite frame: x: x"}));
    EXPECT_EQ(images.getSpriteFrameLoader().getCount({"x", "x"}), 2);
}

// Two loads make a count of 2 with one real load. The first unload lowers it to 1 and the frame
// stays; the second reaches 0, and only then is the release logged and the frame gone.
TEST_F(ImageManagerTest, UnloadSpriteFrameTakesBackOneReferenceOfOneSheet)
{
    writePng("sheet.png");
    writeSheet("sheet.plist", "leaf.png", "sheet.png");
    images.loadSpriteFrame("sheet.plist");
    images.loadSpriteFrame("sheet.plist");
    EXPECT_EQ(takeLines(), (Lines{"load sprite frame: sheet.plist"}));
    ASSERT_NE(frames()->getSpriteFrameByName("leaf.png"), nullptr);  // with the texture the sheet names
    images.unloadSpriteFrame("sheet.plist");
    EXPECT_NE(frames()->getSpriteFrameByName("leaf.png"), nullptr);
    images.unloadSpriteFrame("sheet.plist");
    EXPECT_EQ(takeLines(), (Lines{"unload sprite frame: sheet.plist"}));
    EXPECT_EQ(frames()->getSpriteFrameByName("leaf.png"), nullptr);
}

// Switches from one set to another and pins down the order of the steps, which decides what stays
// in the cache in between.
TEST_F(ImageManagerTest, SwitchingSetsLoadsTheNewOneFirstSheetsBeforeTextures)
{
    for (const char* png : {"a.png", "b.png", "common.png"}) writePng(png);
    writeSheet("a.plist", "fa.png", "a.png");
    writeSheet("b.plist", "fb.png", "b.png");
    images.addCommonTexture("common.png");
    images.addSpriteFrame("menu", "a.plist");
    images.addTexture("menu", "a.png");
    // Listed both as common and in the set, yet loaded once: the log below shows a single line for
    // it, ahead of the set's own texture.
    images.addTexture("menu", "common.png");
    images.addSpriteFrame("game", "b.plist", "b.png");
    images.addTexture("game", "b.png");

    images.load("menu", true);
    EXPECT_EQ(takeLines(), (Lines{"load sprite frame: a.plist", "load texture: common.png", "load texture: a.png"}));
    // Within each kind the new set is loaded before the old one is released, so a resource used by
    // both would not fall to 0 and be loaded again. Sheets are switched completely before
    // textures.
    images.load("game", true);
    EXPECT_EQ(takeLines(), (Lines{"load sprite frame: b.plist: b.png", "unload sprite frame: a.plist",
                                  "load texture: b.png", "unload texture: a.png"}));
    EXPECT_EQ(frames()->getSpriteFrameByName("fa.png"), nullptr);
    EXPECT_NE(frames()->getSpriteFrameByName("fb.png"), nullptr);
    images.unload("game");
    // The menu set was already released by the switch; unloading it again must not take the common
    // texture down.
    images.unload("menu");
    EXPECT_NE(textures()->getTextureForKey("common.png"), nullptr);  // common: never released by sets

    // Throws away the lines of the two unloads, so the empty result expected below speaks for the
    // null calls alone.
    takeLines();

    images.addTexture(nullptr, "b.png");  // null keys and names are ignored
    images.loadTexture(nullptr);
    images.addCommonSpriteFrame(nullptr);
    images.load(nullptr, true);
    images.unload(nullptr);
    EXPECT_EQ(takeLines(), Lines{});
    EXPECT_EQ(images.getTextureLoader().getCount("b.png"), 0);
}

}  // namespace
