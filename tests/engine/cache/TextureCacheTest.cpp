/*
 * Loads small PNG files through the texture cache, both directly and in the background, and checks
 * what is cached, returned and logged. A direct load answers at once. A background load answers
 * through a callback that arrives while the main loop runs, so those tests start a request and
 * then turn frames until the result is there. The fixture supplies good, broken and scrambled
 * files in a temporary folder and resets the engine after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "../renderer/TestImages.h"
#include "engine/base/Log.h"
#include "engine/cache/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Director.h"

namespace {

using engine::Texture2D;
using engine::TextureCache;

// Used both to scramble the test file and as the key set for reading it, so the two sides always
// match.
const char* const kKey = "k7Qv2mZ9pX4rT1wL";

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = testimages::makeTempDir("textures");
        ASSERT_FALSE(dir_.empty());
        std::vector<std::uint8_t> pixels;
        // Fills 24 pixels with one colour whose channels all differ, so checking a single byte
        // tells which channel was read.
        for (int i = 0; i < 6 * 4; ++i) pixels.insert(pixels.end(), {10, 20, 30, 255});
        png_ = testimages::encodePng(pixels, 6, 4);
        ASSERT_TRUE(testimages::writeFile(dir_ + "a.png", png_));
        ASSERT_TRUE(testimages::writeFile(dir_ + "b.png", png_));
        // Begins like a PNG and then breaks off, so the file is found but cannot be decoded.
        ASSERT_TRUE(testimages::writeFile(dir_ + "broken.png", {0x89, 'P', 'N', 'G', 1, 2, 3}));
        // Scrambling works in place, so it gets a copy and png_ stays readable.
        std::vector<std::uint8_t> scrambled = png_;
        engine::FileUtils::scramble(scrambled.data(), scrambled.size(), kKey);
        ASSERT_TRUE(testimages::writeFile(dir_ + "scrambled.png", scrambled));
        engine::FileUtils::getInstance()->addSearchPath(dir_, true);
        engine::setLogEcho(false);
        engine::setLogSink([this](const std::string& line) { logged_.push_back(line); });
    }
    void TearDown() override
    {
        engine::setLogSink(nullptr);
        engine::setLogEcho(true);
        engine::Director::getInstance()->reset();
        engine::FileUtils::destroyInstance();
        std::filesystem::remove_all(dir_);
    }
    // Runs frames until done() holds; bounded by a deadline, never a fixed sleep.
    template <class Done>
    bool pumpUntil(Done done)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The condition is tested before the deadline, so work that is already done succeeds
        // without running a frame.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            // Each turn simulates a sixtieth of a second; finished loads are handed over here.
            engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
            std::this_thread::yield();
        }
        return true;
    }

    std::string dir_;
    std::vector<std::uint8_t> png_;
    std::vector<std::string> logged_;
};

TEST_F(TextureCacheTest, AddImageCachesByFullPathAndKeepsPixelsWithoutGL)
{
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* texture = cache->addImage("a.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(cache->addImage(dir_ + "a.png"), texture);
    EXPECT_EQ(cache->getTextureForKey("a.png"), texture);
    EXPECT_EQ(cache->getTextureForKey(dir_ + "a.png"), texture);
    EXPECT_EQ(texture->getPixelsWide(), 6);
    EXPECT_EQ(texture->getPixelsHigh(), 4);
    ASSERT_NE(texture->getImage(), nullptr);  // no GL context: pixels stay in memory
    // Byte 2 is the third channel of the first pixel, written as 30.
    EXPECT_EQ(texture->getImage()->getData()[2], 30);

    cache->removeTextureForKey("a.png");
    EXPECT_EQ(cache->getTextureForKey("a.png"), nullptr);
}

TEST_F(TextureCacheTest, RemoveUnusedKeepsTexturesSomeoneHolds)
{
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* held = cache->addImage("a.png");
    ASSERT_NE(cache->addImage("b.png"), nullptr);
    held->retain();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey("a.png"), held);
    // Nothing but the cache kept b.png, and the cache's own hold does not count as use.
    EXPECT_EQ(cache->getTextureForKey("b.png"), nullptr);
    held->release();
}

TEST_F(TextureCacheTest, MissingOrCorruptImagesLogAndGiveNoTexture)
{
    TextureCache* cache = TextureCache::getInstance();
    // No key is set here, so scrambled.png fails like a damaged file. The empty name is a failure
    // as well.
    for (const char* name : {"missing.png", "broken.png", "scrambled.png", ""}) {
        logged_.clear();
        EXPECT_EQ(cache->addImage(name), nullptr) << name;
        EXPECT_FALSE(logged_.empty()) << name;
    }
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, AsyncLoadCallsBackOnTheMainThreadWithTheTexture)
{
    TextureCache* cache = TextureCache::getInstance();
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<Texture2D*> delivered;
    std::vector<std::thread::id> threads;
    auto record = [&](Texture2D* texture) {
        delivered.push_back(texture);
        // Needs no lock as long as callbacks come on the main thread, which is checked below.
        threads.push_back(std::this_thread::get_id());
    };
    // Two requests for one file share a decode; the broken and the missing one still answer.
    cache->addImageAsync("a.png", record);
    cache->addImageAsync("a.png", record);
    cache->addImageAsync("broken.png", record);
    cache->addImageAsync("missing.png", record);
    // Waits for all four answers, failures included; a lost callback would run into the deadline.
    ASSERT_TRUE(pumpUntil([&] { return delivered.size() == 4; }));
    for (std::thread::id id : threads) EXPECT_EQ(id, mainThread);
    Texture2D* texture = cache->getTextureForKey("a.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 6);
    EXPECT_EQ(std::count(delivered.begin(), delivered.end(), texture), 2);
    EXPECT_EQ(std::count(delivered.begin(), delivered.end(), nullptr), 2);
    EXPECT_EQ(cache->getTextureCount(), 1u);

    // Once cached, the answer comes at once.
    Texture2D* again = nullptr;
    // No frame is run between request and check, so the callback has to happen inside the call.
    cache->addImageAsync("a.png", [&](Texture2D* t) { again = t; });
    EXPECT_EQ(again, texture);
}

TEST_F(TextureCacheTest, AsyncLoadUnscramblesWithTheKeyOfTheRequest)
{
    engine::FileUtils::getInstance()->setKey(kKey);
    Texture2D* loaded = nullptr;
    bool answered = false;
    TextureCache::getInstance()->addImageAsync("scrambled.png", [&](Texture2D* t) {
        loaded = t;
        answered = true;
    });
    ASSERT_TRUE(pumpUntil([&] { return answered; }));
    ASSERT_NE(loaded, nullptr);
    // The first channel reads 10 only if the file was unscrambled before decoding.
    EXPECT_EQ(loaded->getImage()->getData()[0], 10);
}

TEST_F(TextureCacheTest, UnboundCallbackIsNotCalledButTheTextureArrives)
{
    TextureCache* cache = TextureCache::getInstance();
    bool called = false;
    cache->addImageAsync("b.png", [&](Texture2D*) { called = true; });
    // No frame has run since the request, so the callback cannot have been delivered before it is
    // unbound.
    cache->unbindImageAsync("b.png");
    ASSERT_TRUE(pumpUntil([&] { return cache->getTextureForKey("b.png") != nullptr; }));
    EXPECT_FALSE(called);
}

TEST_F(TextureCacheTest, RemovingAllTexturesDuringAnAsyncLoadStillAnswersIt)
{
    // Emptying the cache must not strand the request in flight: its callback still comes,
    // and a later request for the same file loads it again.
    TextureCache* cache = TextureCache::getInstance();
    int answers = 0;
    cache->addImageAsync("a.png", [&](Texture2D*) { ++answers; });
    cache->removeAllTextures();
    ASSERT_TRUE(pumpUntil([&] { return answers == 1; }));

    // The first load may have put the texture back, so the cache is emptied again to force a real
    // load.
    cache->removeAllTextures();
    Texture2D* loaded = nullptr;
    cache->addImageAsync("a.png", [&](Texture2D* t) { loaded = t; });
    ASSERT_TRUE(pumpUntil([&] { return loaded != nullptr; }));
    EXPECT_EQ(cache->getTextureForKey("a.png"), loaded);
}

}  // namespace
