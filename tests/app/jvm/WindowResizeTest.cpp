// A player resizing the game's window, through the desktop runner's real loop in a real X
// window (an Xvfb of the test's own: the off-screen video driver's surface never changes
// size, so its pixels would say nothing). The launch's design area must stay what the
// scenes were laid out on, fitted and centred in the new window: the same picture at
// every design point, black borders outside it, and taps landing on what the player sees.
//
// One launch per process, like LaunchTest: CTest runs each test in a process of its own.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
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
#include "engine/ui/CheckBox.h"
#include "game/WellcomeLayer.h"
#include "support/TempDir.h"
#include "QuizJvm.h"
#include "WindowSteps.h"
#include "XvfbDisplay.h"

namespace {

// A drawn frame, read back before the swap; rows bottom first.
struct Shot {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // The pixel at (x, y), pixels from the bottom-left; null outside the frame.
    const std::uint8_t* at(float x, float y) const
    {
        const int px = static_cast<int>(x), py = static_cast<int>(y);
        if (px < 0 || py < 0 || px >= width || py >= height) return nullptr;
        return &rgba[(static_cast<size_t>(py) * width + px) * 4];
    }
};

// Draws the next frame with the renderer, keeps its pixels, then hands drawing back.
struct CapturingDrawer : engine::SceneDrawer {
    Shot* into = nullptr;

    void drawScene(engine::Scene* scene) override
    {
        engine::Renderer* renderer = engine::Renderer::getInstance();
        renderer->drawScene(scene);
        const engine::Size frame = engine::Director::getInstance()->getOpenGLView()->getFrameSize();
        into->width = static_cast<int>(frame.width);
        into->height = static_cast<int>(frame.height);
        into->rgba.assign(static_cast<size_t>(into->width) * into->height * 4, 0);
        if (!renderer->readPixels(0, 0, into->width, into->height, into->rgba.data())) into->rgba.clear();
        engine::Director::getInstance()->setSceneDrawer(renderer);
    }
    void pushClipRects(const std::vector<engine::Rect>& rects) override
    {
        engine::Renderer::getInstance()->pushClipRects(rects);
    }
    void popClip() override { engine::Renderer::getInstance()->popClip(); }
};

// Where a design point lands, in pixels from the bottom-left, when `design` is scaled
// uniformly to fit a `frame` and centred in it.
engine::Vec2 fitted(const engine::Size& design, const engine::Size& frame, const engine::Vec2& point)
{
    const float scale = std::min(frame.width / design.width, frame.height / design.height);
    return engine::Vec2(point.x * scale + (frame.width - design.width * scale) / 2.0f,
                        point.y * scale + (frame.height - design.height * scale) / 2.0f);
}

bool alike(const std::uint8_t* a, const std::uint8_t* b)
{
    for (int c = 0; c < 3; ++c) {
        if (std::abs(int(a[c]) - int(b[c])) > 40) return false;
    }
    return true;
}

bool isBlack(const std::uint8_t* p) { return p && p[0] < 8 && p[1] < 8 && p[2] < 8; }

// Stops the actions and timers of every node under `node`, its touch listeners left
// working, so that two frames drawn apart show the same picture.
void freeze(engine::Node* node)
{
    engine::Director* director = engine::Director::getInstance();
    director->getScheduler()->pauseTarget(node);
    director->getActionManager()->pauseTarget(node);
    for (engine::Node* child : node->getChildren()) freeze(child);
}

// What one window size showed.
struct Seen {
    engine::Size frame;
    engine::Size visible;
    Shot shot;
    bool besideTapToggled = true;
    bool tapToggled = false;
    bool secondTapToggledBack = false;
};

class WindowResizeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (testing_support::quizLibraryLoaded()) GTEST_SKIP() << "one launch per process: run this suite through ctest";
        std::string error;
        ASSERT_TRUE(testing_support::startWindowedTest(display, "1600x1000x24", error)) << error;
        options.resources = QUIZ_RESOURCES_DIR;
        options.writablePath = writable.path();
    }
    void TearDown() override { testing_support::endWindowedTest(); }

    static Uint32 windowId() { return SDL_GetWindowID(SDL_GL_GetCurrentWindow()); }
    // A left click at `point`, pixels from the bottom-left of the frame.
    static void click(const engine::Vec2& point, float frameHeight)
    {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            event.button.windowID = windowId();
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = static_cast<int>(point.x);
            event.button.y = static_cast<int>(frameHeight - point.y);
            SDL_PushEvent(&event);
        }
    }

    testing_support::XvfbDisplay display;
    testing_support::TempDir writable;
    desktop::RunOptions options;
};

TEST_F(WindowResizeTest, ATallerOrWiderWindowShowsTheLaunchPictureFittedAndCentredAndTapsLandOnTheirNode)
{
    {
        desktop::DesktopRunner runner(options);
        ASSERT_EQ(runner.launch(), desktop::DesktopRunner::kOk) << runner.error();
    }
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    auto sound = [director] {
        return dynamic_cast<engine::ui::CheckBox*>(desktop::findNode(
            director->getRunningScene(), [](engine::Node* n) { return dynamic_cast<engine::ui::CheckBox*>(n); }));
    };

    CapturingDrawer capture;
    auto captureNextFrame = [&](Shot& into) {
        capture.into = &into;
        director->setSceneDrawer(&capture);
    };
    Shot launchShot;
    engine::Size launchFrame, launchDesign;
    engine::Rect launchPort;  // the launch's own mapping: where the design area lands, and its scale
    float launchScale = 0.0f;
    const std::vector<engine::Size> sizes{{960.0f, 800.0f}, {1400.0f, 640.0f}};
    std::vector<Seen> seen(sizes.size());

    // Each step runs once a frame until it answers true; then the next one does.
    float settled = 0.0f;
    bool selected = false;
    testing_support::WindowSteps run;
    auto& steps = run.steps;
    steps.push_back([&](float dt) {
        // After the welcome logo's entrance (2 s) the scene is frozen: pictures drawn later
        // can then be compared with this one.
        if (!desktop::findNode(director->getRunningScene(),
                               [](engine::Node* n) { return dynamic_cast<WellcomeLayer*>(n); })) {
            return false;
        }
        settled += dt;
        if (settled < 2.5f) return false;
        freeze(director->getRunningScene());
        launchFrame = view->getFrameSize();
        launchDesign = director->getVisibleSize();
        launchPort = view->getViewPortRect();
        launchScale = view->getScaleX();
        captureNextFrame(launchShot);
        return true;
    });
    for (size_t i = 0; i < sizes.size(); ++i) {
        Seen& now = seen[i];
        const engine::Size size = sizes[i];
        // A tap where the player sees `point` (design) in this window; true once it is queued.
        auto tap = [&, size](const engine::Vec2& point) {
            selected = sound()->isSelected();
            click(fitted(launchDesign, size, point), size.height);
            return true;
        };
        auto toggled = [&] { return sound() && sound()->isSelected() != selected; };
        steps.push_back([size](float) {
            SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), static_cast<int>(size.width), static_cast<int>(size.height));
            return true;
        });
        steps.push_back([&, size](float) { return view->getFrameSize() == size; });
        steps.push_back([](float) { return true; });  // one more frame: the surface follows the window
        steps.push_back([&](float) {
            now.frame = view->getFrameSize();
            now.visible = director->getVisibleSize();
            captureNextFrame(now.shot);
            return true;
        });
        // Just below the sound switch, then on it twice (on and off again).
        // With no switch on screen a step waits, and the frame limit ends the run.
        steps.push_back([&, tap](float) {
            const engine::ui::CheckBox* box = sound();
            return box && tap(desktop::centreOf(box) - engine::Vec2(0.0f, box->getContentSize().height / 2.0f + 8.0f));
        });
        steps.push_back([&, toggled](float) { return (now.besideTapToggled = toggled()), true; });
        steps.push_back([&, tap](float) { return sound() && tap(desktop::centreOf(sound())); });
        steps.push_back([&, toggled](float) { return (now.tapToggled = toggled()), true; });
        steps.push_back([&, tap](float) { return sound() && tap(desktop::centreOf(sound())); });
        steps.push_back([&, toggled](float) { return (now.secondTapToggledBack = toggled()), true; });
    }

    run.schedule(director, 3000);
    desktop::DesktopRunner runner(options);
    ASSERT_EQ(runner.run(), 0) << runner.error();
    ASSERT_TRUE(run.done()) << "stopped at step " << run.next << " of " << steps.size() << ", frame " << run.frame;
    ASSERT_EQ(launchFrame.width, 960.0f);
    ASSERT_EQ(launchFrame.height, 640.0f);
    ASSERT_FALSE(launchShot.rgba.empty());

    // A grid of design points, sampled where the launch drew them and where each resized
    // window does.
    const int columns = 32, rows = 20;
    for (const Seen& s : seen) {
        SCOPED_TRACE(std::to_string(int(s.frame.width)) + "x" + std::to_string(int(s.frame.height)));
        // The area the scenes were laid out on.
        EXPECT_EQ(s.visible.width, launchDesign.width);
        EXPECT_EQ(s.visible.height, launchDesign.height);
        ASSERT_FALSE(s.shot.rgba.empty());
        int same = 0, topSame = 0;
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const engine::Vec2 point(launchDesign.width * (column + 0.5f) / columns,
                                         launchDesign.height * (row + 0.5f) / rows);
                const engine::Vec2 before = launchPort.origin + point * launchScale;
                const engine::Vec2 after = fitted(launchDesign, s.frame, point);
                const std::uint8_t* was = launchShot.at(before.x, before.y);
                const std::uint8_t* is = s.shot.at(after.x, after.y);
                ASSERT_TRUE(was && is);
                same += alike(was, is);
                if (row == rows - 1) topSame += alike(was, is);
            }
        }
        EXPECT_GE(same, columns * rows * 97 / 100);
        EXPECT_GE(topSame, columns * 95 / 100) << "the top of the picture is not where the launch drew it";
        // Outside the fitted area, the borders show the clear colour.
        const engine::Vec2 low = fitted(launchDesign, s.frame, engine::Vec2(0.0f, 0.0f));
        const engine::Vec2 high = fitted(launchDesign, s.frame, engine::Vec2(launchDesign.width, launchDesign.height));
        int black = 0;
        for (int step = 0; step < 16; ++step) {
            const float alongX = s.frame.width * (step + 0.5f) / 16, alongY = s.frame.height * (step + 0.5f) / 16;
            if (low.y >= 4.0f) {
                black += isBlack(s.shot.at(alongX, low.y / 2)) + isBlack(s.shot.at(alongX, (high.y + s.frame.height) / 2));
            }
            if (low.x >= 4.0f) {
                black += isBlack(s.shot.at(low.x / 2, alongY)) + isBlack(s.shot.at((high.x + s.frame.width) / 2, alongY));
            }
        }
        EXPECT_EQ(black, 32) << "borders on two sides";
        EXPECT_FALSE(s.besideTapToggled) << "a tap beside the sound switch reached it";
        EXPECT_TRUE(s.tapToggled) << "a tap on the sound switch missed it";
        EXPECT_TRUE(s.secondTapToggledBack);
    }
}

}  // namespace
