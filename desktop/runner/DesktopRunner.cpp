/*
 * Starts the game's application on a desktop and drives its frames in one of four ways: in a
 * window at real speed, or off screen by a frame count, a script or a self-playing demo. launch()
 * checks files, picks a backend, seeds the random generators and lets the application make its GL
 * view; run() needs that view, hands control to one loop and then calls finish(). The loops share
 * seconds_ as the game clock, report through a status with its text in error_, and end in
 * tearDown() once their backend has started. Trace records and host messages pass through the
 * runner on the way.
 */
#include "desktop/runner/DesktopRunner.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "bank/QuestionEntity.h"
#include "bank/QuestionQuery.h"
#include "desktop/runner/DemoPlayer.h"
#include "desktop/runner/DesktopInput.h"
#include "desktop/runner/HostMessages.h"
#include "desktop/runner/NodeQuery.h"
#include "desktop/runner/ScreenRequest.h"
#include "desktop/runner/ToastOverlay.h"
#include "desktop/runner/WindowFit.h"
#include "engine/audio/AudioDevice.h"
#include "engine/backend/BackendTable.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RandomHelper.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "framework/ui/Random.h"
#include "game/GameRules.h"
#include "game/WellcomeLayer.h"

namespace desktop {
namespace {

// The game time of one off-screen frame whatever the real time spent, and also the frame period
// the window loop paces itself by.
constexpr float kFixedStep = 1.0f / 60.0f;
// A long stall (a debugger, a dragged window) counts as this much game time at most.
constexpr float kMaxStep = 0.25f;
// A demo game that has not reached an end dialog after this much game time is stuck: the
// longest game is every question's clock with its verdict and lifelines (well under 20 s
// more a question), after the start (20 s).
constexpr double kDemoGameLimit = kGameRules.levels * (kGameRules.secondsPerQuestion + 20.0) + 20.0;
// The data files the launch reads, relative to the resources; the language file is the one
// every device falls back to.
constexpr const char* kDataFiles[] = {"data/config.dic", "data/data.dic", "data/lang_vi.dic"};
constexpr const char* kLogFile = "quiz.log";

namespace fs = std::filesystem;

// An empty string stays empty, so a name added to it stays relative instead of landing in the
// root: "" gives "", "shots" gives "shots/", and "shots/" is left alone.
std::string withSlash(std::string dir)
{
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

// "" when `dir` exists (made when missing) and a file can be written in it.
std::string writeProblem(const std::string& dir)
{
    std::error_code ec;
    // The error_code form reports a failure without throwing, and a directory that already exists
    // is no error.
    fs::create_directories(dir, ec);
    if (ec) return ec.message();
    const std::string probe = withSlash(dir) + ".quiz-write-check";
    std::FILE* file = std::fopen(probe.c_str(), "w");
    if (!file) return std::strerror(errno);
    // fputs may only fill the buffer, so a full disk can first show at fclose: both results count.
    // The file is closed and removed whatever the write gave, leaving no probe behind.
    const bool written = std::fputs("ok", file) >= 0;
    const bool closed = std::fclose(file) == 0;
    std::remove(probe.c_str());
    return written && closed ? std::string() : std::string("cannot write a file there");
}

// Whether a script shot is due at `frame` among the commands from `next` on: that frame
// must be drawn.
bool shotDue(const std::vector<ScriptCommand>& commands, size_t next, unsigned long long frame)
{
    // Relies on the commands being in frame order, as the scan stops at the first later one. With
    // a tap at 10 and shots at 10 and 12 still to run, frame 10 gives true and frame 11 false.
    for (size_t i = next; i < commands.size() && commands[i].frame <= static_cast<long>(frame); ++i) {
        if (commands[i].kind == ScriptCommand::Kind::Shot && commands[i].frame == static_cast<long>(frame)) return true;
    }
    return false;
}

// Goes by the layer's type in the running scene; whether it is visible is not asked.
bool isWelcomeUp()
{
    engine::Node* scene = engine::Director::getInstance()->getRunningScene();
    return findNode(scene, [](engine::Node* node) { return dynamic_cast<WellcomeLayer*>(node) != nullptr; });
}

}  // namespace

// Covers a launch that failed before run() could finish. After a normal run this is the second
// call, so the steps of finish() must bear being repeated; the result is dropped here.
DesktopRunner::~DesktopRunner()
{
    finish();
}

// Takes the global sink away but leaves the trace file open for finish() to close. The flag makes
// a second call harmless: tearDown() and finish() both come here.
void DesktopRunner::stopTracing()
{
    if (!tracing_) return;
    engine::setTraceSink(nullptr);
    tracing_ = false;
}

// Ends message delivery, backend loading, tracing and the log, in that order. False means that the
// log or the trace could not be written in full, with the reason in error_.
bool DesktopRunner::finish()
{
    // Comes before stopTracing() so that messages left by a failed launch still get their trace
    // record. After tearDown() tracing is already off, and they are just printed.
    deliverMessages(nullptr);
    HostMessages::getInstance()->setReceiving(false);
    // A run that failed between the launch and its context leaves the GL driver loading.
    settleBackends();
    stopTracing();
    const std::string logFailure = log_.failure();
    log_.detach();
    // error_ holds one text, and the log's failure outranks the trace's: the trace is still closed
    // here, but its own result is not looked at.
    if (!logFailure.empty()) {
        trace_.close();
        error_ = logFailure;
        return false;
    }
    if (trace_.close()) return true;
    error_ = "could not write the trace " + options_.trace + ": " + trace_.failure();
    return false;
}

// Stamps the records that follow. The frame loops pass the total plus one before mainLoop(), so
// with 41 frames done the records of the next carry 42; work between frames passes the plain
// total.
void DesktopRunner::setClock(unsigned long long frame)
{
    if (tracing_) trace_.setClock(seconds_, frame);
}

// `shown` tells a toast that really appeared in the window from a message that had no overlay to
// appear on.
void DesktopRunner::traceToast(const std::string& text, float seconds, bool shown)
{
    if (!tracing_) return;
    trace_.record("toast", {{"text", text}, {"seconds", seconds}, {"shown", shown}});
}

// Flushed line by line, so a program reading the output sees a message when it happens. With an
// overlay the trace record waits for the shown callback set in runWindow(); without one it is
// written here as not shown.
void DesktopRunner::deliverMessages(ToastOverlay* toasts)
{
    for (const HostMessages::Message& message : HostMessages::getInstance()->take()) {
        std::printf("message: %s\n", message.text.c_str());
        std::fflush(stdout);
        if (toasts) toasts->post(message);
        else traceToast(message.text, ToastOverlay::secondsFor(message.duration), false);
    }
}

// Goes from what is read to what is written: the resource root is set once the data files are
// known to be readable, and the log opens once the directory has passed a write test. The first
// problem ends the checks.
bool DesktopRunner::checkFiles()
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isDirectoryExist(options_.resources)) {
        // Keeps fs::exists() from throwing; its answer just chooses the wording of the error.
        std::error_code ec;
        error_ = "the resource directory " + options_.resources +
                 (fs::exists(options_.resources, ec) ? " is not a directory" : " does not exist") + " (see --resources)";
        return false;
    }
    for (const char* name : kDataFiles) {
        const std::string path = withSlash(options_.resources) + name;
        std::ifstream in(path, std::ios::binary);
        // An empty file opens without complaint, so the first byte is peeked at. Reaching the end
        // sets eofbit alone, which leaves `in` true and picks "it is empty"; a failed open makes
        // it false and picks the errno text.
        if (!in || in.peek() == std::ifstream::traits_type::eof()) {
            error_ = "cannot read the data file " + path + (in ? ": it is empty" : std::string(": ") + std::strerror(errno));
            return false;
        }
    }
    files->setDefaultResourceRootPath(options_.resources);
    // Checked before the file utilities take it, which would log their own failures.
    const std::string writable = options_.writablePath.empty() ? files->getWritablePath() : options_.writablePath;
    if (const std::string problem = writeProblem(writable); !problem.empty()) {
        error_ = "cannot write the writable path " + writable + ": " + problem + " (see --writable)";
        return false;
    }
    if (!options_.writablePath.empty()) files->setWritablePath(options_.writablePath);
    const std::string logPath = withSlash(writable) + kLogFile;
    if (std::string problem; !log_.openFile(logPath, problem)) {
        error_ = "cannot write the log " + logPath + ": " + problem + " (see --writable)";
        return false;
    }
    // Before the launch: a failure after it would leave the launch's work half done.
    if (!options_.demo.empty()) {
        std::error_code ec;
        fs::create_directories(options_.demo, ec);
        if (ec) {
            error_ = "cannot make the demo directory " + options_.demo + ": " + ec.message();
            return false;
        }
    }
    return true;
}

// May be called ahead of launch(), which then skips it. The flag is set before the work, so a
// failed prepare() is not tried again: the caller has to stop on its status.
int DesktopRunner::prepare()
{
    prepared_ = true;
    if (!options_.script.empty() && !script_.load(options_.script, error_)) return kUsage;
    if (!options_.trace.empty()) {
        if (!trace_.open(options_.trace, error_)) return kFailed;
        // Set after the file has opened, because this flag is what lets the other methods write to
        // trace_.
        tracing_ = true;
        // A global pointer to a member of this object: stopTracing() has to clear it before the
        // runner goes.
        engine::setTraceSink(&trace_);
    }
    return kOk;
}

// Call it after prepare(): the log gets the trace as a second destination only if tracing_ is set
// by then. The earlier text is handed over once the log is attached.
void DesktopRunner::takeOverLogs(const std::string& earlier)
{
    log_.attach(options_.verbose, tracing_ ? &trace_ : nullptr);
    log_.earlier(earlier);
}

// The checks and the backend's availability come first, so most refusals happen before the
// application has started anything. On kOk the director holds the GL view that run() asks for.
int DesktopRunner::launch()
{
    if (!prepared_) {
        if (const int status = prepare(); status != kOk) return status;
    }
    engine::Application* app = engine::Application::getInstance();
    if (!app) {
        error_ = "no application object (was the library loaded through its start-up hook?)";
        return kFailed;
    }
    if (!checkFiles()) return kFailed;
    HostMessages::getInstance()->setReceiving(true);
    if (!chooseBackend()) return kFailed;
    // A window needs a display; find out before the launch rather than after it.
    if (backend_->available && !backend_->available(!options_.verbose, error_)) return kFailed;
    // The last argument 0 of setenv keeps a driver the user has already set in the environment.
    if (options_.headless) {
        // Headless runs make no sound; the dummy driver keeps the sound code paths real, and
        // no real driver is probed at launch.
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::AudioDevice::getInstance()->setDummyDriverPreferred(true);
    }
    // The GL driver loads beside the launch.
    if (backend_->preload) backend_->preload();
    // A demo is seeded even without a given seed, with 1. runDemo() gives its player the same
    // fallback, so change both together. The seeding precedes the launch, whose own random draws
    // then repeat too.
    if (options_.seeded || !options_.demo.empty()) {
        const std::uint32_t seed = options_.seeded ? options_.seed : 1u;
        engine::RandomHelper::seed(seed);
        vorn::seedRandom(seed);
        // The question bank draws its rows with SQL's random(): the same game needs that
        // generator seeded as well.
        seedQuestionDraws(seed);
    }
    // What the launch itself records is stamped as frame 0.
    setClock(0);
    app->initGLContextAttrs();
    if (!app->applicationDidFinishLaunching()) {
        error_ = "the application refused to launch";
        return kFailed;
    }
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!view) {
        error_ = "the launch made no GL view";
        return kFailed;
    }
    // The width alone is tested, so a height must be set along with it. The size is in place
    // before run() starts a backend on this view.
    if (options_.width > 0) view->setFrameSize(static_cast<float>(options_.width), static_cast<float>(options_.height));
    return kOk;
}

// Called by both launch() and run(); the entry found first is kept, so both work with the same
// backend.
bool DesktopRunner::chooseBackend()
{
    if (backend_) return true;
    backend_ = engine::findBackend(options_.headless ? "egl" : "sdl");
    if (backend_) return true;
    error_ = std::string("this program has no ") + (options_.headless ? "off-screen" : "window") + " backend";
    return false;
}

int DesktopRunner::run()
{
    engine::Director* director = engine::Director::getInstance();
    if (!director->getOpenGLView()) {
        error_ = "run() before a successful launch()";
        return kFailed;
    }
    if (!chooseBackend()) return kFailed;
    // The backends do not keep the view; hold it until they are shut down.
    engine::GLView* view = director->getOpenGLView();
    view->retain();
    int status = kOk;
    // A demo comes before a script, and a script before plain headless frames. chooseBackend() has
    // looked at options_.headless alone, not at the mode picked here.
    if (!options_.demo.empty()) status = runDemo(director);
    else if (!options_.script.empty()) status = runScript(director);
    else if (options_.headless) status = runHeadless(director);
    else status = runWindow(director);
    // Applies to a run that went well but was too short to reach the welcome screen. An
    // openScreen() that failed has set screenOpened_ and its own status already.
    if (status == kOk && !options_.screen.empty() && !screenOpened_) {
        error_ = "--screen " + options_.screen + ": the run ended before the welcome screen was up";
        status = kUsage;
    }
    view->release();
    // A failure of the run itself says more than the trace it left unfinished.
    const std::string runError = error_;
    // finish() stands first in the condition so that it runs whatever the status. Its text in
    // error_ stays when the run itself was fine; otherwise the run's own text is put back.
    if (!finish() && status == kOk) return kFailed;
    error_ = runError;
    return status;
}

// Asked after each frame in the window, headless and script loops. True means carry on, also while
// there is nothing to open yet; false means that openScreen() failed. The flag is set before the
// attempt, so there is just one.
bool DesktopRunner::openScreenWhenReady()
{
    if (options_.screen.empty() || screenOpened_ || !isWelcomeUp()) return true;
    screenOpened_ = true;
    return openScreen(options_.screen, error_);
}

// Walks the whole table instead of using backend_, which may still be null when a launch failed
// early. Entries without a settle hook are skipped.
void DesktopRunner::settleBackends()
{
    std::size_t count = 0;
    const engine::BackendEntry* entries = engine::backendEntries(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (entries[i].settle) entries[i].settle();
    }
}

bool DesktopRunner::openWindow(engine::Backend& backend, engine::Director* director)
{
    engine::Application* app = engine::Application::getInstance();
    backend.setLifecycleCallbacks([app] { app->applicationDidEnterBackground(); },
                                  [app] { app->applicationWillEnterForeground(); });
    if (!backend.init(director->getOpenGLView())) {
        error_ = "cannot open the window (see the lines above)";
        return false;
    }
    // The icon is optional: if logo.png does not load, the window opens without it. The image
    // belongs to this function and is released as soon as setIcon() has returned.
    engine::Image* icon = new engine::Image();
    if (icon->initWithImageFile("logo.png")) backend.setIcon(*icon);
    icon->release();
    return true;
}

int DesktopRunner::runWindow(engine::Director* director)
{
    // Declared before the input, fit and toast objects, so it is destroyed after them.
    const std::unique_ptr<engine::Backend> made = backend_->make();
    engine::Backend& backend = *made;
    if (!openWindow(backend, director)) return kFailed;
    DesktopInput input(director->getOpenGLView());
    input.listenToKeys();
    WindowFit fit(director->getOpenGLView());
    // The callback refers to a local, so the backend must not call it once this function has
    // returned; tearDown() shuts the backend down before that.
    backend.setResizable([&fit](int width, int height) { fit.resize(width, height); });
    ToastOverlay toasts(engine::Renderer::getInstance());
    toasts.setShownCallback([this](const HostMessages::Message& message) {
        traceToast(message.text, ToastOverlay::secondsFor(message.duration), true);
    });
    director->setSceneDrawer(&toasts);

    using Clock = std::chrono::steady_clock;
    const auto framePeriod = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFixedStep));
    auto last = Clock::now();
    auto deadline = last + framePeriod;
    int status = kOk;
    while (backend.pollEvents() && !director->hasEnded()) {
        const auto now = Clock::now();
        // After a stall of 3 s the game advances 0.25 s. `last` still moves to now, so the other
        // 2.75 s are dropped instead of being caught up in later frames.
        const float dt = std::min(std::chrono::duration<float>(now - last).count(), kMaxStep);
        last = now;
        seconds_ += dt;
        setClock(director->getTotalFrames() + 1);
        toasts.update(dt);
        deliverMessages(&toasts);
        backend.beginFrame();
        director->mainLoop(dt);
        backend.endFrame();
        // Flushed once a frame, so a run that dies later leaves the records of the frames before
        // it.
        if (tracing_) trace_.flush();
        if (!openScreenWhenReady()) {
            status = kUsage;
            break;
        }
        // Swapping waits for the display when vsync works; otherwise keep to 60 frames a
        // second instead of spinning (also while minimised, when nothing is drawn).
        if (Clock::now() < deadline) std::this_thread::sleep_until(deadline);
        // A late frame does not cause a burst of short ones. With a deadline at 100 ms, a frame
        // done at 105 gives about 116.7 as the next; one done at 150 gives 150, and pacing goes on
        // from there.
        deadline = std::max(deadline + framePeriod, Clock::now());
    }
    // The director must not keep a pointer to the local `toasts`. The renderer is put back only if
    // the overlay is still the drawer, so a drawer set by someone else stays.
    if (director->getSceneDrawer() == &toasts) director->setSceneDrawer(engine::Renderer::getInstance());
    toasts.clear();
    tearDown(director, backend);
    return status;
}

void DesktopRunner::tearDown(engine::Director* director, engine::Backend& backend)
{
    // The trace is of the frames run: taking the scenes down after the last is not in it.
    stopTracing();
    // Scenes go first, then the objects waiting in the autorelease pool, and the backend last:
    // what they free may include GL objects, which need the context still there.
    director->reset();
    engine::AutoreleasePool::getInstance()->clear();
    backend.shutdown();
}

bool DesktopRunner::startOffscreen(engine::Backend& backend, engine::Director* director)
{
    if (backend.init(director->getOpenGLView())) return true;
    error_ = "cannot start EGL off screen (see the lines above)";
    return false;
}

// The common end of the off-screen loops once their backend has started. The picture is taken
// before tearDown(), while there is still a frame to capture, and only after a good run, so an
// earlier error keeps its text.
int DesktopRunner::endOffscreen(engine::Backend& backend, engine::Director* director, int status)
{
    if (status == kOk && !options_.screenshot.empty() && !saveFrame(backend, options_.screenshot)) {
        error_ = "could not save the screenshot " + options_.screenshot;
        status = kFailed;
    }
    tearDown(director, backend);
    return status;
}

// Advances the game by exactly one fixed step, so 600 steps are 10 s of game time however fast
// they run. Without `draw` the scene drawer is null for the frame: the game still updates, but
// nothing is drawn. The renderer is put back afterwards.
void DesktopRunner::step(engine::Director* director, engine::Backend& backend, bool draw)
{
    engine::Renderer* renderer = engine::Renderer::getInstance();
    director->setSceneDrawer(draw ? renderer : nullptr);
    seconds_ += kFixedStep;
    setClock(director->getTotalFrames() + 1);
    deliverMessages(nullptr);
    backend.beginFrame();
    director->mainLoop(kFixedStep);
    backend.endFrame();
    director->setSceneDrawer(renderer);
}

// A missing capture and a failed write both give false and a log line. error_ is left to the
// callers, which know the script line or the demo directory to name.
bool DesktopRunner::saveFrame(engine::Backend& backend, const std::string& path)
{
    engine::Image* image = backend.captureFrame();
    if (image && image->saveToFile(path)) {
        engine::log("screenshot %s (%dx%d, frame %llu)", path.c_str(), image->getWidth(), image->getHeight(),
                    static_cast<unsigned long long>(engine::Director::getInstance()->getTotalFrames()));
        return true;
    }
    engine::log("DesktopRunner: could not save the screenshot %s", path.c_str());
    return false;
}

int DesktopRunner::runHeadless(engine::Director* director)
{
    const std::unique_ptr<engine::Backend> made = backend_->make();
    engine::Backend& backend = *made;
    if (!startOffscreen(backend, director)) return kFailed;
    int status = kOk;
    for (int frame = 0; frame < options_.frames && backend.pollEvents() && !director->hasEnded(); ++frame) {
        step(director, backend, true);
        if (!openScreenWhenReady()) {
            status = kUsage;
            break;
        }
    }
    return endOffscreen(backend, director, status);
}

// False means quit; a failure comes back through `status` instead. The results of taps, keys and
// picks are not looked at, so one that hits nothing is logged at most and the script goes on.
bool DesktopRunner::runCommand(const ScriptCommand& c, DesktopInput& input, engine::Backend& backend,
                               int& status)
{
    switch (c.kind) {
    case ScriptCommand::Kind::Tap: input.tap(engine::Vec2(c.x, c.y)); break;
    case ScriptCommand::Kind::Key: input.press(c.text); break;
    case ScriptCommand::Kind::PickRight: input.pick(true); break;
    case ScriptCommand::Kind::PickWrong: input.pick(false); break;
    case ScriptCommand::Kind::Dump:
        if (tracing_) trace_.dump(engine::Director::getInstance()->getRunningScene());
        else engine::log("script line %d: dump ignored without --trace", c.line);
        break;
    case ScriptCommand::Kind::Shot:
        if (!saveFrame(backend, c.text)) {
            error_ = "script line " + std::to_string(c.line) + ": could not save the screenshot " + c.text;
            status = kFailed;
        }
        break;
    case ScriptCommand::Kind::Quit: return false;
    }
    return true;
}

int DesktopRunner::runScript(engine::Director* director)
{
    const std::unique_ptr<engine::Backend> made = backend_->make();
    engine::Backend& backend = *made;
    if (!startOffscreen(backend, director)) return kFailed;
    DesktopInput input(director->getOpenGLView());
    const std::vector<ScriptCommand>& commands = script_.commands();
    size_t next = 0;
    int status = kOk;
    bool quit = false;
    while (!quit && status == kOk && !director->hasEnded() && backend.pollEvents()) {
        const unsigned long long frame = director->getTotalFrames();
        // Commands run between frames, so what they record carries the frame just finished, not
        // the one to come.
        setClock(frame);
        // Runs everything due by now, in script order. A command for frame 10 runs when 10 frames
        // are done, before the 11th.
        for (; next < commands.size() && commands[next].frame <= static_cast<long>(frame) && !quit; ++next) {
            quit = !runCommand(commands[next], input, backend, status);
        }
        if (quit || status != kOk) break;
        // With a given frame count the run lasts until that frame, whether or not commands remain;
        // otherwise it ends with the last command. For a last command at 40, a count of 100 goes
        // on to 100, and no count stops at 40.
        if (options_.framesGiven ? frame >= static_cast<unsigned long long>(options_.frames) : next >= commands.size()) break;
        // Frames nobody looks at are not drawn. A shot at 10 is run once frame 10 is done, so the
        // decision falls here, with 9 done, by asking about frame + 1. A final screenshot needs
        // the last frame, whichever it is, so then all are drawn.
        step(director, backend, !options_.screenshot.empty() || shotDue(commands, next, frame + 1));
        if (!openScreenWhenReady()) status = kUsage;
    }
    return endOffscreen(backend, director, status);
}

int DesktopRunner::runDemo(engine::Director* director)
{
    const std::unique_ptr<engine::Backend> made = backend_->make();
    engine::Backend& backend = *made;
    if (!startOffscreen(backend, director)) return kFailed;
    DesktopInput input(director->getOpenGLView());
    DemoPlayer player(input, options_.seeded ? options_.seed : 1u, options_.demoGames);
    std::string shot;
    double gameStarted = 0.0;
    int game = 0;
    int status = kOk;
    while (status == kOk && !player.finished() && !director->hasEnded() && backend.pollEvents()) {
        // A shot the player asks for after one frame is taken of the next: its name, held in
        // `shot`, makes this step draw, and the picture is saved before the player can ask again.
        step(director, backend, !shot.empty());
        if (!shot.empty() && !saveFrame(backend, withSlash(options_.demo) + shot)) {
            error_ = "could not save the demo screenshot " + withSlash(options_.demo) + shot;
            status = kFailed;
            break;
        }
        // step() has finished its frame, so the player's taps are stamped with that frame's
        // number.
        setClock(director->getTotalFrames());
        player.update(seconds_);
        shot = player.takeShotRequest();
        // The time limit is per game, so it starts afresh when the player's game number changes.
        if (player.game() != game) {
            game = player.game();
            gameStarted = seconds_;
        }
        if (seconds_ - gameStarted > kDemoGameLimit) {
            // A game whose summary is in has ended: the stuck one is the next.
            const bool ended = static_cast<int>(player.summaries().size()) == game;
            // Before the first game both the number and the summary count are 0, which names game
            // 1. During game 1 without a summary it is still 1; once that summary is in, the stuck
            // game is 2.
            error_ = "demo game " + std::to_string(game + (ended ? 1 : 0)) + " reached no end dialog in " +
                     std::to_string(static_cast<int>(kDemoGameLimit)) + " s of game time";
            status = kFailed;
        }
    }
    // A loop that already failed keeps its own error; the verdict is for one that ended by itself.
    if (status == kOk) status = demoVerdict(player);
    return endOffscreen(backend, director, status);
}

// Goes from cause to symptom: without questions the games cannot give their screenshots either, so
// the question bank is named first, then unfinished games, then missing pictures. The summary line
// is printed on success alone.
int DesktopRunner::demoVerdict(const DemoPlayer& player)
{
    if (player.noQuestionShown()) {
        error_ = "the demo's first game ended before any question was on screen: the question bank " +
                 QuestionEntity::dbFile + " is missing or cannot be read";
        return kFailed;
    }
    if (!player.succeeded()) {
        error_ = "the demo ended before every game reached an end dialog";
        return kFailed;
    }
    if (!player.missingShots().empty()) {
        error_ = "the demo's games never showed what these screenshots need: " + player.missingShots();
        return kFailed;
    }
    const std::size_t games = player.summaries().size();
    std::printf("demo: %zu %s; screenshots in %s\n", games, games == 1 ? "game" : "games", options_.demo.c_str());
    return kOk;
}

}  // namespace desktop
