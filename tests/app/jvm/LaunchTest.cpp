// Launch from the start-up hook on: a real JVM loads libquiz.so with System.load (as the
// launcher does), the hook makes the application object, and the desktop runner's launch
// runs the launch sequence against the built Resources/ and a fresh writable directory.
//
// The hook runs once per load of the library, so each test is one launch and CTest runs
// every test in a process of its own; a second test in the same process is skipped.
#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/shell/DataUtil.h"
#include "app/shell/MultiResolution.h"
#include "desktop/runner/DesktopRunner.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/cache/TextureCache.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JniHelper.h"
#include "engine/platform/SystemLog.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/ui/Button.h"
#include "framework/resources/SoundManager.h"
#include "framework/scene/SceneManager.h"
#include "desktop/runner/NodeQuery.h"
#include "game/GameLayer.h"
#include "game/GameScene.h"
#include "game/WellcomeLayer.h"
#include "game/WellcomeScene.h"
#include "quiz/BuildSettings.h"
#include "support/TestWav.h"
#include "support/TempDir.h"
#include "QuizJvm.h"

namespace {

namespace fs = std::filesystem;

// One line of either log, in the order written.
struct Line {
    bool system;  // the system log (priority and tag) or the engine log
    int priority;
    std::string tag;
    std::string text;
};

struct Capture {
    std::mutex mutex;
    std::vector<Line> lines;
};

Capture& capture()
{
    static Capture c;
    return c;
}

void installSinks()
{
    engine::setLogEcho(false);
    engine::setSystemLogEcho(false);
    engine::setLogSink([](const std::string& line) {
        std::lock_guard<std::mutex> lock(capture().mutex);
        capture().lines.push_back({false, 0, "", line});
    });
    engine::setSystemLogSink([](int priority, const std::string& tag, const std::string& text) {
        std::lock_guard<std::mutex> lock(capture().mutex);
        capture().lines.push_back({true, priority, tag, text});
    });
}

// What a run before this one left in the stored settings; nothing at all on a first run.
struct Stored {
    bool any = false;
    std::string lang;
    bool music = false;
};

class LaunchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (testing_support::quizLibraryLoaded()) {
            GTEST_SKIP() << "one launch per process: run this suite through ctest";
        }
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The launch is of window mode, which asks for a display: SDL's off-screen driver,
        // named, stands in for one.
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        installSinks();
    }

    // Device language "fr"; language files for fr and en beside the shipped ones, so the
    // file chosen shows which language the launch read.
    void launch(const Stored& stored)
    {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setWritablePath(writable.path());
        if (stored.any) {
            engine::UserDefault::getInstance()->setStringForKey("LANG", stored.lang);
            engine::UserDefault::getInstance()->setBoolForKey("music", stored.music);
            engine::UserDefault::destroyInstance();  // the launch reads the file anew
        }
        engine::Application::setCurrentLanguageCode("fr");
        writeLanguageFile("fr", R"({"Title":"Titre"})");
        writeLanguageFile("en", R"({"Title":"Title in English"})");
        files->addSearchPath(extra.path());
        // Something other than what the application asks for, so asking is seen.
        engine::GLView::setGLContextAttrs({1, 1, 1, 1, 0, 0});
        engine::Director::getInstance()->setContentScaleFactor(2.0f);

        ASSERT_EQ(engine::Application::getInstance(), nullptr);
        std::string error;
        ASSERT_TRUE(testing_support::loadQuizLibrary(error)) << error;
        ASSERT_NE(engine::Application::getInstance(), nullptr) << "the start-up hook made no application";
        linesAfterHook = lines().size();

        options.resources = QUIZ_RESOURCES_DIR;
        options.writablePath = writable.path();
        desktop::DesktopRunner runner(options);
        ASSERT_EQ(runner.launch(), desktop::DesktopRunner::kOk) << runner.error();
        engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
    }

    void writeLanguageFile(const std::string& code, std::string json)
    {
        std::string bytes = json + "\n";
        engine::FileUtils::scramble(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size(), quiz::settings::kDataKey);
        extra.write("data/lang_" + code + ".dic", bytes);
    }

    static std::vector<Line> lines()
    {
        std::lock_guard<std::mutex> lock(capture().mutex);
        return capture().lines;
    }

    // Index of the first engine-log line starting with `prefix`, or -1.
    static int indexOf(const std::vector<Line>& all, const std::string& prefix)
    {
        for (size_t i = 0; i < all.size(); ++i) {
            if (!all[i].system && all[i].text.rfind(prefix, 0) == 0) return static_cast<int>(i);
        }
        return -1;
    }

    testing_support::TempDir writable;
    testing_support::TempDir extra;
    desktop::RunOptions options;
    size_t linesAfterHook = 0;
};

TEST_F(LaunchTest, FirstLaunchRunsTheStepsInOrderWithNothingStored)
{
    launch(Stored{});
    if (HasFatalFailure()) return;
    const std::vector<Line> all = lines();

    // The test talks to the very engine the JVM loaded, not a second copy of it.
    Dl_info where{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&engine::setLogSink), &where), 0);
    EXPECT_EQ(fs::canonical(where.dli_fname), fs::canonical(QUIZ_LIBRARY_PATH));
    EXPECT_EQ(engine::JniHelper::getJavaVM(), testing_support::quizJvm()->vm());

    // The hook wrote exactly one line, first, at debug priority under "main".
    ASSERT_EQ(linesAfterHook, 1u);
    EXPECT_TRUE(all[0].system);
    EXPECT_EQ(all[0].priority, static_cast<int>(engine::LogPriority::Debug));
    EXPECT_EQ(all[0].tag, "main");

    // Steps 2-3: the data files, logged compactly in this order, after the hook.
    const int config = indexOf(all, "config ");
    const int data = indexOf(all, "data ");
    const int lang = indexOf(all, "lang ");
    ASSERT_GT(config, 0);
    EXPECT_GT(data, config);
    EXPECT_GT(lang, data);
    EXPECT_EQ(all[config].text, "config " + vorn::context::config.dump() + " ");
    EXPECT_EQ(all[data].text, "data " + vorn::context::data.dump() + " ");
    EXPECT_EQ(all[lang].text, R"(lang {"Title":"Titre"} )");
    EXPECT_TRUE(vorn::context::config.is_object());
    EXPECT_TRUE(vorn::context::data.is_object());

    // Step 1: the key is registered; no line of either log shows it (nor the texture key).
    EXPECT_TRUE(engine::FileUtils::getInstance()->hasKey());
    EXPECT_EQ(engine::FileUtils::getInstance()->getKey(), quiz::settings::kDataKey);
    std::vector<std::string> secrets{quiz::settings::kDataKey};
    for (std::uint32_t part : quiz::settings::kTextureKey) {
        char hex[16];
        std::snprintf(hex, sizeof(hex), "%x", part);
        secrets.push_back(hex);
        secrets.push_back(std::to_string(part));
    }
    for (const Line& line : all) {
        for (const std::string& secret : secrets) EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    }

    // GL context attributes asked for before the view; step 4: the view named by the game.
    const engine::GLContextAttrs attrs = engine::GLView::getGLContextAttrs();
    EXPECT_EQ(std::vector<int>({attrs.red, attrs.green, attrs.blue, attrs.alpha, attrs.depth, attrs.stencil}),
              std::vector<int>({8, 8, 8, 8, 24, 8}));
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getViewName(), AppDelegate::kViewName);

    // Step 5: the texture key, part by part.
    for (int part = 0; part < 4; ++part) {
        EXPECT_EQ(engine::TextureCache::getTextureKeyPart(part), quiz::settings::kTextureKey[part]) << part;
    }

    // Step 6 after step 2: this run followed the device language, the next one reads "en".
    EXPECT_EQ(vorn::context::DataUtil::getInstance()->getLanguage(), "fr");
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("LANG"), "en");
    // Step 7: nothing stored means music and effects off.
    EXPECT_FALSE(vorn::SoundManager::getInstance()->isBgmEnabled());
    EXPECT_FALSE(vorn::SoundManager::getInstance()->isEffectEnabled());
    // Step 8: the first run copied the question bank into the writable directory.
    EXPECT_TRUE(fs::is_regular_file(fs::path(writable.path()) / "db"));
    // Steps 9-10: the five asset folders after what was searched before, then the design
    // resolution (logged with its empty resource directory).
    std::vector<std::string> paths = engine::FileUtils::getInstance()->getSearchPaths();
    ASSERT_GE(paths.size(), 5u);
    const std::string root = fs::canonical(QUIZ_RESOURCES_DIR).string() + "/";
    EXPECT_EQ(std::vector<std::string>(paths.end() - 5, paths.end()),
              std::vector<std::string>({root + "fonts/", root + "musics/", root + "images/", root + "images/ui01/",
                                        root + "effects/"}));
    const int order = indexOf(all, "order------------------ ");
    EXPECT_GT(order, lang);
    EXPECT_EQ(all[order].text, "order------------------ ");
    EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::FixedWidth);
    EXPECT_EQ(view->getDesignResolutionSize().width, 800.0f);
    EXPECT_EQ(vorn::MultiResolution::getInstance()->designSize.height, 480.0f);
    EXPECT_EQ(engine::Director::getInstance()->getContentScaleFactor(), 1.0f);
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchResolutionsOrder(), std::vector<std::string>({""}));
    // Step 12: the shipped bank answers the probe, so launch logs no empty probe.
    EXPECT_EQ(indexOf(all, "launch probe"), -1);

    // Step 11: both managed scenes registered, lazily, welcome first.
    EXPECT_EQ(vorn::SceneBase<WellcomeScene>::_uid, 0);
    EXPECT_EQ(vorn::SceneBase<GameScene>::_uid, 1);
    EXPECT_TRUE(vorn::SceneBase<WellcomeScene>::_isLazy);
    EXPECT_TRUE(vorn::SceneBase<GameScene>::_isLazy);
    vorn::SceneManager* scenes = vorn::SceneManager::getInstance();
    EXPECT_EQ(scenes->scenes.size(), 2u);
    EXPECT_EQ(scenes->scenes[1], nullptr) << "the game scene is made only when a game starts";
    // Step 13: the welcome scene runs; once its loading layer is done, the screen shows
    // the controls.
    ASSERT_NE(scenes->scenes[0], nullptr);
    engine::Director* director = engine::Director::getInstance();
    EXPECT_EQ(director->getRunningScene(), scenes->scenes[0]->getScene());
    EXPECT_EQ(scenes->getCurrentScene(), scenes->scenes[0]);
    WellcomeLayer* controls = nullptr;
    for (int frame = 0; frame < 300 && !controls; ++frame) {
        director->mainLoop(1.0f / 60.0f);
        for (engine::Node* child : scenes->scenes[0]->getChildren()) {
            if (auto* found = dynamic_cast<WellcomeLayer*>(child)) controls = found;
        }
    }
    ASSERT_NE(controls, nullptr) << "the welcome screen never showed its controls";
    int titled = 0;
    for (engine::Node* child : controls->getChildren()) {
        auto* button = dynamic_cast<engine::ui::Button*>(child);
        if (button && (button->getTitleText() == vorn::LocalizedString("btn_start") ||
                       button->getTitleText() == vorn::LocalizedString("btn_other"))) {
            ++titled;
        }
    }
    EXPECT_EQ(titled, 2);
}

TEST_F(LaunchTest, SecondLaunchReadsTheStoredLanguageAndMusic)
{
    launch(Stored{true, "en", true});
    if (HasFatalFailure()) return;
    const std::vector<Line> all = lines();

    EXPECT_EQ(vorn::context::DataUtil::getInstance()->getLanguage(), "en");
    const int lang = indexOf(all, "lang ");
    ASSERT_GE(lang, 0);
    EXPECT_EQ(all[lang].text, R"(lang {"Title":"Title in English"} )");
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("LANG"), "en");
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("music"));
    EXPECT_TRUE(vorn::SoundManager::getInstance()->isBgmEnabled());
    EXPECT_TRUE(vorn::SoundManager::getInstance()->isEffectEnabled());
}

TEST_F(LaunchTest, BackgroundPausesTheClockAndEverySoundAndForegroundResumesThem)
{
    launch(Stored{true, "en", true});
    if (HasFatalFailure()) return;
    testing_support::TempDir sounds;
    const std::string music = sounds.path() + "music.wav";
    const std::string effect = sounds.path() + "effect.wav";
    ASSERT_TRUE(testing_support::writeSineWav(music, 5.0));
    ASSERT_TRUE(testing_support::writeSineWav(effect, 5.0));

    engine::Director* director = engine::Director::getInstance();
    engine::SimpleAudioEngine* audio = engine::SimpleAudioEngine::getInstance();
    vorn::SoundManager* sound = vorn::SoundManager::getInstance();
    sound->playBgm(music, true);
    const unsigned id = sound->play(effect);
    ASSERT_NE(id, 0u);
    director->mainLoop(1.0f / 60.0f);
    ASSERT_TRUE(audio->isBackgroundMusicPlaying());
    ASSERT_TRUE(audio->isEffectPlaying(id));

    engine::Application* app = engine::Application::getInstance();
    app->applicationDidEnterBackground();
    EXPECT_FALSE(director->isAnimating());
    EXPECT_TRUE(audio->isEffectPaused(id));
    EXPECT_TRUE(audio->isBackgroundMusicPaused());
    // While in the background the game's clock stands still.
    int ticks = 0;
    director->getScheduler()->schedule([&ticks](float) { ++ticks; }, &ticks, 0.0f, false, "tick");
    director->mainLoop(1.0f);
    EXPECT_EQ(ticks, 0);

    app->applicationWillEnterForeground();
    director->mainLoop(1.0f / 60.0f);
    EXPECT_TRUE(director->isAnimating());
    EXPECT_EQ(ticks, 1);
    director->getScheduler()->unschedule("tick", &ticks);
    EXPECT_TRUE(audio->isEffectPlaying(id));
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

TEST_F(LaunchTest, ForegroundLeavesMusicThatWasNotPlayingAlone)
{
    launch(Stored{true, "en", true});
    if (HasFatalFailure()) return;
    testing_support::TempDir sounds;
    const std::string music = sounds.path() + "music.wav";
    ASSERT_TRUE(testing_support::writeSineWav(music, 5.0));
    engine::SimpleAudioEngine* audio = engine::SimpleAudioEngine::getInstance();
    vorn::SoundManager::getInstance()->playBgm(music, true);
    vorn::SoundManager::getInstance()->pauseBgm();  // paused by the game before leaving

    engine::Application* app = engine::Application::getInstance();
    app->applicationDidEnterBackground();
    app->applicationWillEnterForeground();
    EXPECT_TRUE(audio->isBackgroundMusicPaused());
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

// The window's lifecycle through the runner's real loop (SDL's off-screen video driver):
// minimise then restore, queued together, reach the application's background and
// foreground hooks; restarting the clock makes the next frame's time zero.
TEST_F(LaunchTest, MinimisingAndRestoringTheWindowReachTheApplication)
{
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    launch(Stored{});
    if (HasFatalFailure()) return;
    engine::Director* director = engine::Director::getInstance();

    auto push = [](Uint32 type, Uint8 windowEvent) {
        SDL_Event event{};
        event.type = type;
        event.window.event = windowEvent;
        event.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        SDL_PushEvent(&event);
    };
    int frame = 0;
    std::vector<float> afterRestore;
    director->getScheduler()->schedule(
        [&](float dt) {
            ++frame;
            if (frame == 5) {
                push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
                push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
            } else if (frame > 5) {
                afterRestore.push_back(dt);
            }
            if (frame == 8) push(SDL_QUIT, 0);
        },
        &frame, 0.0f, false, "frames");

    desktop::DesktopRunner runner(options);
    EXPECT_EQ(runner.run(), 0);
    ASSERT_EQ(afterRestore.size(), 3u);
    EXPECT_EQ(afterRestore[0], 0.0f);
    EXPECT_GT(afterRestore[1], 0.0f);
    EXPECT_EQ(frame, 8);  // the quit was the next event the loop read
}

// The window's keys and size through the runner's real loop: Enter on the welcome screen
// starts a game, B selects the second answer (as a tap on it would), and a taller window
// keeps the design area the scenes were laid out on (WindowResizeTest sees its pixels).
TEST_F(LaunchTest, TheWindowsKeysPlayAndATallerWindowKeepsTheDesignArea)
{
    launch(Stored{});
    if (HasFatalFailure()) return;
    engine::Director* director = engine::Director::getInstance();
    auto key = [](SDL_Keycode code) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = code;
        event.key.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        SDL_PushEvent(&event);
    };
    auto quit = [] {
        SDL_Event event{};
        event.type = SDL_QUIT;
        SDL_PushEvent(&event);
    };
    enum { Welcome, Question, Answered, Done } stage = Welcome;
    int frame = 0;
    float visibleBefore = 0.0f, visibleAfter = 0.0f;
    director->getScheduler()->schedule(
        [&](float) {
            ++frame;
            engine::Node* scene = director->getRunningScene();
            auto* game = dynamic_cast<GameLayer*>(desktop::findNamed(scene, "GameLayer"));
            if (stage == Welcome && desktop::findNode(scene, [](engine::Node* n) { return dynamic_cast<WellcomeLayer*>(n); })) {
                visibleBefore = director->getVisibleSize().height;
                SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 960, 800);
                key(SDLK_RETURN);
                stage = Question;
            } else if (stage == Question && game && game->clockRunning &&
                       game->getChildByName("question")->getScaleY() >= 0.999f) {
                visibleAfter = director->getVisibleSize().height;
                key(SDLK_b);
                stage = Answered;
            } else if (stage == Answered && game && game->selectedAnswer >= 0) {
                stage = Done;
            }
            if (stage == Done || frame == 1800) quit();
        },
        &frame, 0.0f, false, "frames");

    desktop::DesktopRunner runner(options);
    EXPECT_EQ(runner.run(), 0);
    ASSERT_EQ(stage, Done) << "stopped at frame " << frame;
    const std::vector<Line> all = lines();
    EXPECT_NE(std::find_if(all.begin(), all.end(), [](const Line& l) { return l.text == "Ban chon phuong an B "; }),
              all.end());
    // 800 wide: 640 / 960 * 800 high (whole points), before and after.
    EXPECT_NEAR(visibleBefore, 533.33f, 1.0f);
    EXPECT_EQ(visibleAfter, visibleBefore);
}

}  // namespace
