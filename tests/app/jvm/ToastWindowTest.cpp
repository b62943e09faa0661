// The host's messages in a real X window (an Xvfb of the test's own): the first Escape on
// the welcome screen warns that a second one quits, and the player sees the warning as a
// toast at the bottom centre of the window for its time; then it is gone, and the game
// still runs. The trace records the toast as shown.
//
// One launch per process, like LaunchTest: CTest runs each test in a process of its own.
#include <SDL.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "desktop/runner/DesktopRunner.h"
#include "desktop/runner/NodeQuery.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/platform/SystemLog.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDrawer.h"
#include "engine/scheduler/Scheduler.h"
#include "game/WellcomeLayer.h"
#include "support/TempDir.h"
#include "../QuizProcess.h"
#include "QuizJvm.h"
#include "WindowSteps.h"
#include "XvfbDisplay.h"

extern char** environ;

namespace {

struct Shot {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows bottom first

    const std::uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Lets the window's own drawer draw the next frame (the scene and the toast over it),
// keeps the pixels, then hands drawing back to it.
struct CapturingDrawer : engine::SceneDrawer {
    engine::SceneDrawer* inner = nullptr;
    Shot* into = nullptr;

    void drawScene(engine::Scene* scene) override
    {
        inner->drawScene(scene);
        const engine::Size frame = engine::Director::getInstance()->getOpenGLView()->getFrameSize();
        into->width = static_cast<int>(frame.width);
        into->height = static_cast<int>(frame.height);
        into->rgba.assign(static_cast<size_t>(into->width) * into->height * 4, 0);
        if (!engine::Renderer::getInstance()->readPixels(0, 0, into->width, into->height, into->rgba.data())) {
            into->rgba.clear();
        }
        engine::Director::getInstance()->setSceneDrawer(inner);
    }
    void pushClipRects(const std::vector<engine::Rect>& rects) override { inner->pushClipRects(rects); }
    void popClip() override { inner->popClip(); }
};

void freeze(engine::Node* node)
{
    engine::Director* director = engine::Director::getInstance();
    director->getScheduler()->pauseTarget(node);
    director->getActionManager()->pauseTarget(node);
    for (engine::Node* child : node->getChildren()) freeze(child);
}

// Pixels of the band around (cx, cy) that differ clearly between two shots, out of all.
double changedShare(const Shot& a, const Shot& b, int cx, int cy, int halfWidth, int halfHeight)
{
    int changed = 0, all = 0;
    for (int y = cy - halfHeight; y <= cy + halfHeight; ++y) {
        for (int x = cx - halfWidth; x <= cx + halfWidth; ++x) {
            if (x < 0 || y < 0 || x >= a.width || y >= a.height) continue;
            const std::uint8_t* p = a.at(x, y);
            const std::uint8_t* q = b.at(x, y);
            ++all;
            changed += std::abs(int(p[0]) - int(q[0])) + std::abs(int(p[1]) - int(q[1])) +
                           std::abs(int(p[2]) - int(q[2])) > 60;
        }
    }
    return all ? double(changed) / all : 0.0;
}

pid_t startXdotool(std::vector<std::string> args)
{
    args.insert(args.begin(), "xdotool");
    std::vector<char*> argp;
    for (std::string& a : args) argp.push_back(a.data());
    argp.push_back(nullptr);
    pid_t pid = -1;
    return posix_spawnp(&pid, "xdotool", nullptr, nullptr, argp.data(), environ) == 0 ? pid : -1;
}

class ToastWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (testing_support::quizLibraryLoaded()) GTEST_SKIP() << "one launch per process: run this suite through ctest";
        std::string error;
        ASSERT_TRUE(testing_support::startWindowedTest(display, "1280x800x24", error)) << error;
        options.resources = QUIZ_RESOURCES_DIR;
        options.writablePath = writable.path();
        options.trace = writable.path() + "trace.jsonl";
    }
    void TearDown() override { testing_support::endWindowedTest(); }

    testing_support::XvfbDisplay display;
    testing_support::TempDir writable;
    desktop::RunOptions options;
};

TEST_F(ToastWindowTest, TheFirstEscapeShowsItsWarningAsAToastThatFadesAway)
{
    desktop::DesktopRunner runner(options);
    ASSERT_EQ(runner.prepare(), desktop::DesktopRunner::kOk) << runner.error();
    ASSERT_EQ(runner.launch(), desktop::DesktopRunner::kOk) << runner.error();
    engine::Director* director = engine::Director::getInstance();
    CapturingDrawer capture;
    auto captureNextFrame = [&](Shot& into) {
        capture.inner = director->getSceneDrawer();
        capture.into = &into;
        director->setSceneDrawer(&capture);
    };
    auto toastTraced = [&] {
        return testing_support::readFile(options.trace).find("\"kind\":\"toast\"") != std::string::npos;
    };

    Shot before, during, after;
    pid_t typist = -1;
    int typistStatus = -1;
    bool endedDuring = true;
    float waited = 0.0f;
    testing_support::WindowSteps run;
    auto& steps = run.steps;
    steps.push_back([&](float dt) {
        if (!desktop::findNode(director->getRunningScene(),
                               [](engine::Node* n) { return dynamic_cast<WellcomeLayer*>(n); })) {
            return false;
        }
        if ((waited += dt) < 2.5f) return false;  // the logo's entrance is over
        freeze(director->getRunningScene());
        return true;
    });
    steps.push_back([&](float) { return captureNextFrame(before), true; });
    steps.push_back([&](float) {
        int x = 0, y = 0;
        SDL_GetWindowPosition(SDL_GL_GetCurrentWindow(), &x, &y);
        // The pointer over the window gives it the keyboard (no window manager here).
        typist = startXdotool({"mousemove", std::to_string(x + 20), std::to_string(y + 20), "key", "Escape"});
        return true;
    });
    steps.push_back([&](float) { return typist < 0 || waitpid(typist, &typistStatus, WNOHANG) == typist; });
    steps.push_back([&](float) { return (waited = 0.0f), toastTraced(); });
    steps.push_back([&](float dt) { return (waited += dt) > 0.5f; });  // faded in
    steps.push_back([&](float) {
        endedDuring = director->hasEnded();
        return captureNextFrame(during), true;
    });
    steps.push_back([&](float dt) { return (waited += dt) > 2.5f; });  // its 2 s are over
    steps.push_back([&](float) { return captureNextFrame(after), true; });
    steps.push_back([](float) { return true; });  // the capture is drawn

    run.schedule(director, 1800);
    ASSERT_EQ(runner.run(), 0) << runner.error();
    ASSERT_TRUE(run.done()) << "stopped at step " << run.next << " of " << steps.size() << ", frame " << run.frame;
    ASSERT_EQ(typistStatus, 0) << "xdotool failed (is it installed?)";
    ASSERT_FALSE(before.rgba.empty());
    ASSERT_FALSE(during.rgba.empty());
    ASSERT_FALSE(after.rgba.empty());
    EXPECT_FALSE(endedDuring) << "the first Escape quit";

    // The toast's band: bottom centre of the frame (12% up), a line of text wide.
    const int cx = before.width / 2, cy = before.height * 12 / 100;
    const double shown = changedShare(before, during, cx, cy, 120, 12);
    EXPECT_GT(shown, 0.5) << "nothing was drawn at the bottom centre while the toast showed";
    EXPECT_LT(changedShare(before, during, cx, before.height * 60 / 100, 120, 12), 0.02)
        << "the toast is not at the bottom";
    EXPECT_LT(changedShare(before, after, cx, cy, 120, 12), 0.02) << "the toast did not go";

    const std::string trace = testing_support::readFile(options.trace);
    EXPECT_NE(trace.find(std::string("\"kind\":\"toast\",\"text\":\"") + u8"Nhấn quay lại thêm lần nữa để thoát" +
                         "\",\"seconds\":2.000000,\"shown\":true"),
              std::string::npos)
        << trace.substr(0, 2000);
}

}  // namespace
