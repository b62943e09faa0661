#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <string>
#include <vector>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Value.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/cache/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LoadingBar.h"
#include "framework/resources/LoadResourceLayer.h"
#include "support/EngineFixture.h"
#include "support/TestWav.h"

namespace {

using vorn::LoadResourceLayer;

// Notes its destruction in a static, readable once the layer is gone.
bool watchedLayerDestroyed = false;

class WatchedLayer : public LoadResourceLayer {
public:
    static WatchedLayer* create()
    {
        auto* layer = new WatchedLayer();
        if (!layer->init("", "")) {
            delete layer;
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }
    ~WatchedLayer() override { watchedLayerDestroyed = true; }
};

class LoadResourceLayerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        EngineFixture::SetUp();
        LoadResourceLayer::preloadmusic = true;  // a class-wide flag: each test starts fresh
        scene = engine().runScene();
    }

    // A 2 x 2 PNG in the writable directory; returns its full path.
    std::string writePng(const std::string& name)
    {
        const std::uint8_t rgba[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 255};
        engine::Image* image = engine::Image::create();
        EXPECT_TRUE(image->initWithRawData(rgba, 2, 2, false));
        const std::string path = engine().writablePath() + name;
        EXPECT_TRUE(image->saveToFile(path));
        return path;
    }

    // Steps frames until done() holds; the number of frames stepped, or -1 when ten seconds
    // of wall time pass first (the loaders decode on their own threads).
    template <class Done>
    int stepUntil(Done done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int frames = 0;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return -1;
            engine().step();
            ++frames;
            std::this_thread::yield();
        }
        return frames;
    }

    // A sheet of one 2 x 2 frame "dot.png" over the texture file; returns the plist's path.
    std::string writeSheet(const std::string& name, const std::string& textureFile)
    {
        engine::ValueMap frame{{"frame", engine::Value("{{0,0},{2,2}}")},
                               {"offset", engine::Value("{0,0}")},
                               {"rotated", engine::Value(false)},
                               {"sourceSize", engine::Value("{2,2}")}};
        engine::ValueMap sheet{{"frames", engine::Value(engine::ValueMap{{"dot.png", engine::Value(frame)}})},
                               {"metadata", engine::Value(engine::ValueMap{{"format", engine::Value(2)},
                                                                           {"textureFileName", engine::Value(textureFile)}})}};
        const std::string plist = engine().writablePath() + name;
        EXPECT_TRUE(engine::FileUtils::getInstance()->writeValueMapToFile(sheet, plist));
        return plist;
    }

    LoadResourceLayer* startWithCallback(LoadResourceLayer* layer)
    {
        layer->setCallBack([this](engine::Ref*) { ++completions; });
        scene->addChild(layer);
        layer->startLoad();
        return layer;
    }

    engine::Scene* scene = nullptr;
    int completions = 0;
};

TEST_F(LoadResourceLayerTest, NothingQueuedCompletesAfterTwoThirdsOfASecondAndRemovesItself)
{
    LoadResourceLayer* layer = startWithCallback(LoadResourceLayer::create("", ""));
    EXPECT_FLOAT_EQ(layer->getTarget(), 100.0f);
    engine().step(39);  // 150 % per second: 97.5 after 39 frames
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    engine().step(2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    engine().advance(0.5f);
    EXPECT_EQ(completions, 1);
}

TEST_F(LoadResourceLayerTest, TheBarShowsTheProgressAboveTheBackground)
{
    LoadResourceLayer* layer = LoadResourceLayer::create(writePng("bar.png"), writePng("bg.png"));
    ASSERT_EQ(layer->getChildrenCount(), 2u);
    auto* background = dynamic_cast<engine::Sprite*>(layer->getChildren()[0]);
    auto* bar = dynamic_cast<engine::ui::LoadingBar*>(layer->getChildren()[1]);
    ASSERT_NE(background, nullptr);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPosition(), engine::Vec2(400.0f, 240.0f));
    startWithCallback(layer);
    engine().step(20);
    EXPECT_FLOAT_EQ(bar->getPercent(), layer->getProgress());
    EXPECT_NEAR(bar->getPercent(), 50.0f, 0.01f);
}

TEST_F(LoadResourceLayerTest, FourImagesRaiseTheTargetByAQuarterAndCompleteAFifthOfASecondLater)
{
    LoadResourceLayer* layer = LoadResourceLayer::create("", "");
    for (const char* name : {"i1.png", "i2.png", "i3.png", "i4.png"}) layer->addImage(writePng(name));
    EXPECT_EQ(layer->getTotal(), 4);
    std::vector<float> targets;
    layer->setUpdateCallBack([&](float) {
        if (targets.empty() || targets.back() != layer->getTarget()) targets.push_back(layer->getTarget());
    });
    layer->retain();  // watched after it removes itself
    startWithCallback(layer);
    const int toLastDelivery = stepUntil([&] { return layer->getTarget() >= 100.0f; });
    ASSERT_GE(toLastDelivery, 0) << "the images were never delivered";
    for (float t : targets) {
        EXPECT_EQ(static_cast<int>(t) % 25, 0) << t;
    }
    const int toCompletion = stepUntil([&] { return completions > 0; });
    EXPECT_GE(toCompletion, 1);
    EXPECT_LE(toCompletion, 15);  // about 0.2 s at 60 frames per second
    EXPECT_EQ(layer->getParent(), nullptr);
    layer->release();
}

TEST_F(LoadResourceLayerTest, ALongFrameDoesNotCompleteBeforeEveryItemIsDelivered)
{
    // One image already in the cache is delivered inside startLoad; the other is held back
    // (its delivery unbound), as a slow decode would be while a frame takes a whole second.
    const std::string ready = writePng("ready.png");
    const std::string slow = writePng("slow.png");
    ASSERT_NE(engine::TextureCache::getInstance()->addImage(ready), nullptr);
    LoadResourceLayer* layer = LoadResourceLayer::create("", "");
    layer->addImage(ready);
    layer->addImage(slow);
    std::vector<float> seen;
    layer->setUpdateCallBack([&](float progress) { seen.push_back(progress); });
    startWithCallback(layer);
    engine::TextureCache::getInstance()->unbindImageAsync(slow);
    ASSERT_FLOAT_EQ(layer->getTarget(), 50.0f);

    engine().director()->mainLoop(1.0f);
    EXPECT_EQ(completions, 0) << "completed with one of two items delivered";
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FLOAT_EQ(seen.back(), 50.0f);  // the shown progress stops at the target
    engine().step(60);
    EXPECT_EQ(completions, 0);
    EXPECT_FLOAT_EQ(layer->getProgress(), 50.0f);
}

TEST_F(LoadResourceLayerTest, PlistsQueueTheirTextureAndLoadTheirFrames)
{
    LoadResourceLayer* named = LoadResourceLayer::create("", "");
    named->addPlist("ui", true);
    EXPECT_EQ(named->getTotal(), 2);
    EXPECT_EQ(named->getPlistQueue(), (std::vector<std::string>{"ui.plist"}));
    EXPECT_EQ(named->getImageQueue(), (std::vector<std::string>{"ui.png"}));
    LoadResourceLayer* compressed = LoadResourceLayer::create("", "");
    compressed->addPlist("ui", false);
    EXPECT_EQ(compressed->getImageQueue(), (std::vector<std::string>{"ui.pvr.ccz"}));

    // A real sheet: its frames are in the cache once the layer completes.
    const std::string texture = writePng("sheet.png");
    const std::string plist = writeSheet("sheet.plist", "sheet.png");
    LoadResourceLayer* layer = LoadResourceLayer::create("", "");
    layer->addPlist(plist, texture);
    startWithCallback(layer);
    ASSERT_GE(stepUntil([&] { return completions > 0; }), 0);
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("dot.png"), nullptr);
}

TEST_F(LoadResourceLayerTest, OnlyTheFirstLayerOfARunPreloadsSounds)
{
    const std::string music = engine().writablePath() + "theme.wav";
    ASSERT_TRUE(testing_support::writeSineWav(music, 0.2));

    // Without a callback the layer stays at 100, and the sounds are preloaded past 50.
    LoadResourceLayer* first = LoadResourceLayer::create("", "");
    first->addBackgroundMusic(music);
    scene->addChild(first);
    first->startLoad();
    engine().advance(1.0f);
    EXPECT_TRUE(engine().logContains(music));
    EXPECT_FALSE(LoadResourceLayer::preloadmusic);
    EXPECT_EQ(first->getParent(), scene);
    EXPECT_GE(first->getProgress(), 100.0f);
    const float stopped = first->getProgress();
    engine().advance(0.5f);
    EXPECT_EQ(first->getProgress(), stopped);  // the per-frame step has stopped

    engine().clearLog();
    LoadResourceLayer* second = LoadResourceLayer::create("", "");
    second->addBackgroundMusic(music);
    startWithCallback(second);
    engine().advance(1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(engine().logContains(music));
}

TEST_F(LoadResourceLayerTest, ACompletionCallbackInTheFramePast50SkipsThePreload)
{
    LoadResourceLayer* layer = LoadResourceLayer::create("", "");
    layer->addMusic("never-preloaded.wav");
    startWithCallback(layer);
    engine().advance(1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(LoadResourceLayer::preloadmusic);
}

TEST_F(LoadResourceLayerTest, ACallbackThatRemovesTheLayerItselfIsSafe)
{
    LoadResourceLayer* layer = LoadResourceLayer::create("", "");
    layer->setCallBack([this](engine::Ref* self) {
        ++completions;
        static_cast<LoadResourceLayer*>(self)->removeFromParent();
    });
    scene->addChild(layer);
    layer->startLoad();
    engine().advance(1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(LoadResourceLayerTest, ManyItemsStillComplete)
{
    // A small step to a target must still move: the speed never rounds down to 0.
    EXPECT_EQ(LoadResourceLayer::catchUpSpeed(100.0f, 99.9f), 1);
    EXPECT_EQ(LoadResourceLayer::catchUpSpeed(100.0f, 100.0f), 0);
    EXPECT_EQ(LoadResourceLayer::catchUpSpeed(50.0f, 0.0f), 250);

    const std::string image = writePng("many.png");
    LoadResourceLayer* layer = LoadResourceLayer::create("", "");
    for (int i = 0; i < 600; ++i) layer->addImage(image);
    startWithCallback(layer);
    EXPECT_GE(stepUntil([&] { return completions > 0; }), 0);
}

TEST_F(LoadResourceLayerTest, AnUpdateCallbackThatRemovesTheLayerLeavesItAliveForTheWholeStep)
{
    watchedLayerDestroyed = false;
    WatchedLayer* layer = WatchedLayer::create();
    scene->addChild(layer);
    engine().step();  // the pool has let go: the scene holds the only reference
    bool aliveAfterRemoval = false;
    layer->setUpdateCallBack([&](float) {
        layer->removeFromParentAndCleanup(true);
        aliveAfterRemoval = !watchedLayerDestroyed;
    });
    engine().step();
    EXPECT_TRUE(aliveAfterRemoval);
    EXPECT_TRUE(watchedLayerDestroyed);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(LoadResourceLayerTest, TheTargetFollowsTheSheetWorkerOnlyThroughTheMainThreadStep)
{
    // The worker only counts what it delivered; were it to store the target itself, a main
    // thread delivery between its two steps could leave an older, lower target last.
    writePng("worker.png");
    LoadResourceLayer* layer = LoadResourceLayer::create("", "");
    layer->addPlist(writeSheet("worker.plist", "worker.png"), engine().writablePath() + "worker.png");
    layer->retain();
    startWithCallback(layer);
    ASSERT_GE(stepUntil([&] { return layer->getDelivered() >= 1; }), 0);
    EXPECT_FLOAT_EQ(layer->getTarget(), 50.0f);

    // Wait for the sheet without stepping a frame.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (layer->getDelivered() < 2 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    ASSERT_EQ(layer->getDelivered(), 2) << "the sheet was never delivered";
    EXPECT_FLOAT_EQ(layer->getTarget(), 50.0f);
    engine().step();
    EXPECT_FLOAT_EQ(layer->getTarget(), 100.0f);
    EXPECT_GE(stepUntil([&] { return completions > 0; }), 0);
    layer->release();
}

// In a process of its own, where nothing has made the sprite-frame cache yet.
TEST(LoadResourceLayerThreads, StartLoadMakesTheSpriteFrameCacheOnTheMainThread)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto hooksRegisteredByStartLoad = [] {
        testing_support::EngineHarness harness;
        engine::Director* director = engine::Director::getInstance();
        engine::Scene* scene = harness.runScene();
        LoadResourceLayer* layer = LoadResourceLayer::create("", "");
        layer->addPlist("missing", true);
        scene->addChild(layer);
        // Hook ids count up: a gap of two means startLoad registered the cache's hook. The
        // other caches startLoad reaches are made first.
        engine::TextureCache::getInstance();
        engine::ArmatureDataManager::getInstance();
        const int before = director->addPurgeHook([] {});
        layer->startLoad();
        const int after = director->addPurgeHook([] {});
        return after - before - 1;
    };
    EXPECT_EXIT(std::exit(hooksRegisteredByStartLoad() == 1 ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

}  // namespace
