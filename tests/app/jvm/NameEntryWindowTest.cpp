// A player typing a name on the name entry in a real X window (an Xvfb of the test's own),
// the keys sent by xdotool as a keyboard would send them: the letters and the space arrive
// as the window's text input, a Vietnamese letter arrives whole as an input method hands it
// over (one text-input event), BackSpace corrects, and none of them works a game shortcut or
// the back key. Escape leaves the field without leaving the screen; Enter in the field
// submits the name.
//
// One launch per process, like LaunchTest: CTest runs each test in a process of its own.
#include <SDL.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "desktop/runner/DesktopRunner.h"
#include "desktop/runner/NodeQuery.h"
#include "engine/base/Log.h"
#include "engine/platform/SystemLog.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/ui/TextField.h"
#include "framework/online/HighScoreInputLayer.h"
#include "framework/storage/HighScoreStorage.h"
#include "support/TempDir.h"
#include "QuizJvm.h"
#include "WindowSteps.h"
#include "XvfbDisplay.h"

extern char** environ;

namespace {

// xdotool with `args`, started; its pid or -1.
pid_t startXdotool(const std::vector<std::string>& args)
{
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> argp;
    for (std::string& a : argv) argp.push_back(a.data());
    argp.push_back(nullptr);
    pid_t pid = -1;
    return posix_spawnp(&pid, "xdotool", nullptr, nullptr, argp.data(), environ) == 0 ? pid : -1;
}

// Whether the xdotool run has ended (its status in `status`); never blocks.
bool ended(pid_t pid, int& status)
{
    return pid > 0 && waitpid(pid, &status, WNOHANG) == pid;
}

class NameEntryWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (testing_support::quizLibraryLoaded()) GTEST_SKIP() << "one launch per process: run this suite through ctest";
        engine::setLogSink([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(mutex);
            lines.push_back(line);
        });
        std::string error;
        ASSERT_TRUE(testing_support::startWindowedTest(display, "1280x800x24", error)) << error;
        options.resources = QUIZ_RESOURCES_DIR;
        options.writablePath = writable.path();
        options.screen = "highscore-input";
    }
    void TearDown() override
    {
        engine::setLogSink(nullptr);
        testing_support::endWindowedTest();
    }

    std::vector<std::string> logged()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return lines;
    }

    testing_support::XvfbDisplay display;
    testing_support::TempDir writable;
    desktop::RunOptions options;
    std::mutex mutex;
    std::vector<std::string> lines;
};

TEST_F(NameEntryWindowTest, LanAnhThuyIsTypedCorrectedAndSubmittedWithTheKeyboard)
{
    {
        desktop::DesktopRunner runner(options);
        ASSERT_EQ(runner.launch(), desktop::DesktopRunner::kOk) << runner.error();
    }
    engine::Director* director = engine::Director::getInstance();
    auto field = [director]() -> engine::ui::TextField* {
        auto* entry = dynamic_cast<HighScoreInputLayer*>(desktop::findNode(
            director->getRunningScene(), [](engine::Node* n) { return dynamic_cast<HighScoreInputLayer*>(n); }));
        return entry ? entry->getTextField() : nullptr;
    };
    // Where the field's centre is on the X screen.
    auto fieldOnScreen = [&]() {
        const engine::Vec2 frame = director->getOpenGLView()->convertDesignToFrame(desktop::centreOf(field()));
        int x = 0, y = 0;
        SDL_GetWindowPosition(SDL_GL_GetCurrentWindow(), &x, &y);
        return std::vector<std::string>{"mousemove", std::to_string(x + int(frame.x)),
                                        std::to_string(y + int(frame.y)), "click", "1"};
    };
    pid_t typist = -1;
    int typistStatus = -1;
    int typistFailures = 0;  // xdotool runs that did not start or did not exit 0
    std::string afterEscape;
    bool attachedAfterEscape = true;
    bool endedAfterEscape = true;
    float settled = 0.0f;
    testing_support::WindowSteps run;
    auto& steps = run.steps;
    steps.push_back([&](float dt) {
        if (!field()) return false;
        settled += dt;
        return settled > 1.5f;  // the dialog's entrance is over
    });
    // One xdotool run (its words made when it starts), then waiting for it to end.
    auto xdotool = [&](std::function<std::vector<std::string>()> args) {
        steps.push_back([&, args](float) { return (typist = startXdotool(args())), true; });
        steps.push_back([&](float) {
            if (typist < 0) return ++typistFailures, true;
            if (!ended(typist, typistStatus)) return false;
            typistFailures += typistStatus != 0;
            return true;
        });
    };
    // A typo corrected, a space, and a letter an input method would compose.
    xdotool(fieldOnScreen);
    xdotool([] { return std::vector<std::string>{"type", "--delay", "40", "Lan Anx"}; });
    xdotool([] { return std::vector<std::string>{"key", "BackSpace"}; });
    xdotool([] { return std::vector<std::string>{"type", "--delay", "40", "h Th"}; });
    // xdotool types a letter outside the keymap by remapping a key for a moment, which a
    // slow run (a sanitizer's) can read after the mapping is gone: the composed letter goes
    // in as the text-input event an input method makes, once the letters before it are in.
    steps.push_back([&](float dt) {
        const bool typed = field() && field()->getString() == "Lan Anh Th";
        return typed || (settled += dt) > 8.0f;
    });
    steps.push_back([&](float) {
        SDL_Event text{};
        text.type = SDL_TEXTINPUT;
        std::snprintf(text.text.text, sizeof text.text.text, "%s", u8"ủ");
        SDL_PushEvent(&text);
        return true;
    });
    xdotool([] { return std::vector<std::string>{"type", "--delay", "40", "y"}; });
    xdotool([] { return std::vector<std::string>{"key", "Escape"}; });
    steps.push_back([&](float dt) { return (settled += dt) > 2.0f; });  // the last keys delivered
    steps.push_back([&](float) {
        afterEscape = field() ? field()->getString() : "(no field)";
        attachedAfterEscape = field() && field()->isAttached();
        endedAfterEscape = director->hasEnded();
        return true;
    });
    xdotool(fieldOnScreen);
    xdotool([] { return std::vector<std::string>{"key", "Return"}; });
    steps.push_back([&](float dt) {
        return vorn::HighScoreStorage::getInstance()->getValueString(vorn::HighScoreStorage::kUserNameKey, "") !=
                   "" ||
               (settled += dt) > 6.0f;
    });

    run.schedule(director, 1800);
    desktop::DesktopRunner runner(options);
    ASSERT_EQ(runner.run(), 0) << runner.error();
    ASSERT_TRUE(run.done()) << "stopped at step " << run.next << " of " << steps.size() << ", frame " << run.frame;
    ASSERT_EQ(typistFailures, 0) << "xdotool failed (is it installed?)";

    EXPECT_EQ(afterEscape, u8"Lan Anh Thủy");
    EXPECT_FALSE(attachedAfterEscape) << "Escape did not leave the field";
    EXPECT_FALSE(endedAfterEscape) << "a key quit the game";
    EXPECT_EQ(vorn::HighScoreStorage::getInstance()->getValueString(vorn::HighScoreStorage::kUserNameKey, ""),
              u8"Lan Anh Thủy")
        << "Enter in the field did not submit the name";
    for (const std::string& line : logged()) {
        EXPECT_EQ(line.find("desktop: key"), std::string::npos) << line;
    }
}

// Held down, BackSpace repeats as in any text field, until the field is empty; its
// release, with the field still focused, is no back key either.
TEST_F(NameEntryWindowTest, AHeldBackSpaceKeepsDeleting)
{
    {
        desktop::DesktopRunner runner(options);
        ASSERT_EQ(runner.launch(), desktop::DesktopRunner::kOk) << runner.error();
    }
    engine::Director* director = engine::Director::getInstance();
    auto field = [director]() -> engine::ui::TextField* {
        auto* entry = dynamic_cast<HighScoreInputLayer*>(desktop::findNode(
            director->getRunningScene(), [](engine::Node* n) { return dynamic_cast<HighScoreInputLayer*>(n); }));
        return entry ? entry->getTextField() : nullptr;
    };
    pid_t typist = -1;
    int typistStatus = -1;
    int typistFailures = 0;
    float settled = 0.0f;
    std::string typed;
    bool emptied = false;
    testing_support::WindowSteps run;
    auto& steps = run.steps;
    steps.push_back([&](float dt) { return field() && (settled += dt) > 1.5f; });
    auto xdotool = [&](std::function<std::vector<std::string>()> args) {
        steps.push_back([&, args](float) { return (typist = startXdotool(args())), true; });
        steps.push_back([&](float) {
            if (typist < 0) return ++typistFailures, true;
            if (!ended(typist, typistStatus)) return false;
            typistFailures += typistStatus != 0;
            return true;
        });
    };
    xdotool([&] {
        const engine::Vec2 frame = director->getOpenGLView()->convertDesignToFrame(desktop::centreOf(field()));
        int x = 0, y = 0;
        SDL_GetWindowPosition(SDL_GL_GetCurrentWindow(), &x, &y);
        return std::vector<std::string>{"mousemove", std::to_string(x + int(frame.x)), std::to_string(y + int(frame.y)),
                                        "click", "1", "type", "--delay", "40", "abcdefghij"};
    });
    steps.push_back([&](float) { return (typed = field()->getString()).size() == 10; });
    xdotool([] { return std::vector<std::string>{"keydown", "BackSpace"}; });
    // Bounded by the run's frame limit.
    steps.push_back([&](float) { return (emptied = field()->getString().empty()); });
    xdotool([] { return std::vector<std::string>{"keyup", "BackSpace"}; });
    bool attachedAtEnd = false;
    bool endedAtEnd = true;
    steps.push_back([&](float dt) {
        if ((settled += dt) < 3.0f) return false;  // the release delivered
        attachedAtEnd = field() && field()->isAttached();
        endedAtEnd = director->hasEnded();
        return true;
    });

    run.schedule(director, 900);
    desktop::DesktopRunner runner(options);
    ASSERT_EQ(runner.run(), 0) << runner.error();
    ASSERT_EQ(typistFailures, 0) << "xdotool failed (is it installed?)";
    EXPECT_EQ(typed, "abcdefghij");
    EXPECT_TRUE(emptied) << "the held BackSpace did not empty the field";
    ASSERT_TRUE(run.done()) << "stopped at step " << run.next << " of " << steps.size();
    EXPECT_TRUE(attachedAtEnd) << "the release of BackSpace left the field";
    EXPECT_FALSE(endedAtEnd) << "the release of BackSpace quit the game";
}

}  // namespace
