/*
 * Runs the headless backend through the same poll, begin, main loop and end sequence as a
 * launcher, once until the director ends and once until a quit is requested. The view and director
 * come from the shared engine fixture.
 */
#include <gtest/gtest.h>

#include "engine/backend/HeadlessBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

namespace {

class HeadlessBackendTest : public testing_support::EngineFixture {};

// The launcher's loop over the headless backend: it runs until the game ends the director.
TEST_F(HeadlessBackendTest, DrivesFramesUntilTheDirectorEnds)
{
    engine::Director* director = engine().director();
    engine::HeadlessBackend backend;
    ASSERT_TRUE(backend.init(engine().view()));
    engine::Scene* scene = engine::Scene::create();
    int frames = 0;
    scene->schedule(
        [&](float) {
            if (++frames == 10) director->end();
        },
        "count");
    director->runWithScene(scene);
    int loops = 0;
    // The cap of 1000 keeps a director that never ends from hanging the test.
    while (backend.pollEvents() && !director->hasEnded() && loops < 1000) {
        backend.beginFrame();
        director->mainLoop(testing_support::EngineHarness::kFrame);
        backend.endFrame();
        ++loops;
    }
    backend.shutdown();
    EXPECT_EQ(frames, 10);
    // One loop enters the scene, ten run the scheduled callback, which calls end() on its tenth
    // run, and one more purges: 1 + 10 + 1 = 12.
    EXPECT_EQ(loops, 12);  // the first frame enters the scene; the one after the end purges
    // The count of presented frames is still readable after shutdown.
    EXPECT_EQ(backend.getPresentedFrames(), 12u);
    EXPECT_TRUE(director->hasEnded());
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(director->getSceneStackSize(), 0u);
}

TEST_F(HeadlessBackendTest, QuitRequestStopsPollingAndNoViewIsRefused)
{
    engine::HeadlessBackend backend;
    EXPECT_FALSE(backend.init(nullptr));
    EXPECT_TRUE(engine().logContains("HeadlessBackend: no view"));
    // A refused init leaves the backend usable, so the same object can be given a view afterwards.
    ASSERT_TRUE(backend.init(engine().view()));
    EXPECT_TRUE(backend.pollEvents());
    backend.requestQuit();
    EXPECT_FALSE(backend.pollEvents());
    EXPECT_STREQ(backend.name(), "headless");
}

}  // namespace
