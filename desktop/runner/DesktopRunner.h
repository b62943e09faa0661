// DesktopRunner: the engine's desktop platform loop, inside libquiz.so so that it drives
// the library's own engine. It checks that the resources can be read and the writable path
// written, points the file utilities at them, seeds the random numbers when asked, runs
// the application object's launch, then feeds Director::mainLoop with frames:
//
//   window    an SDL2 window in real time; mouse and DesktopInput's keys; resizable,
//             with the launch's design area fitted to the window (WindowFit)
//   headless  EGL off screen at a fixed 1/60 s step, saving the last frame when asked
//   script    headless, with Script's timed input, shots and dumps
//   demo      headless DemoPlayer games, frames drawn only for its screenshots
//
// The host's messages are printed on the terminal, one line each ("message: TEXT"), in
// every mode; in the window they are also shown as toasts (ToastOverlay).
// With --trace a TraceRecorder is the engine's trace sink for the whole run.
// Main thread only; the application object must exist (the start-up hook makes it).
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "desktop/runner/RunLog.h"
#include "desktop/runner/RunOptions.h"
#include "desktop/runner/Script.h"
#include "desktop/runner/TraceRecorder.h"

namespace engine {
class Backend;
class Director;
struct BackendEntry;
}  // namespace engine

namespace desktop {

class DemoPlayer;
class DesktopInput;
class ToastOverlay;

class DesktopRunner {
public:
    // Exit statuses.
    static constexpr int kOk = 0;
    static constexpr int kFailed = 1;
    static constexpr int kUsage = 2;

    explicit DesktopRunner(RunOptions options) : options_(std::move(options)) {}
    ~DesktopRunner();

    // Reads the script (status 2 for a bad one) and opens the trace. kOk, or the status to
    // exit with after error() was printed. launch() does it when it was not done.
    int prepare();
    // The launcher's logs from here on (RunLog): the terminal, quiz.log and the trace.
    // `earlier` is what was printed before (RunLog::earlier). Without this call the logs
    // stay as they are (tests read them with their own sinks).
    void takeOverLogs(const std::string& earlier);
    // Checks the files, seeds, then the application's launch. kOk, or the status to exit
    // with after error() was printed.
    int launch();
    // Frames until the director ends, the window closes, the script quits or the frame
    // count is reached; then tears the scenes down. The process exit status.
    int run();
    // One line saying why launch() or run() failed.
    const std::string& error() const { return error_; }

private:
    void stopTracing();
    bool checkFiles();
    int runWindow(engine::Director* director);
    int runHeadless(engine::Director* director);
    int runScript(engine::Director* director);
    int runDemo(engine::Director* director);
    // The window, resizable, with the game's icon; false (error_ set) when it cannot open.
    // The table's backend for this run: a window, or off screen when headless.
    bool chooseBackend();
    bool openWindow(engine::Backend& backend, engine::Director* director);
    // Waits for what any backend started beside the launch (the GL driver's loading).
    void settleBackends();
    // The off-screen modes' backend; false (error_ set) when EGL cannot start.
    bool startOffscreen(engine::Backend& backend, engine::Director* director);
    // Saves the last frame when --screenshot asks and the run went well, then tears down.
    // The run's status.
    int endOffscreen(engine::Backend& backend, engine::Director* director, int status);
    // The scenes torn down, then the backend shut down.
    void tearDown(engine::Director* director, engine::Backend& backend);
    // One script line. False when it quits the run; a shot that cannot be saved sets
    // error_ and `status` instead.
    bool runCommand(const ScriptCommand& command, DesktopInput& input, engine::Backend& backend, int& status);
    // After the demo's last game: kOk (and the summary line), or kFailed with error_ set.
    int demoVerdict(const DemoPlayer& player);
    // One fixed step; drawn only when `draw`.
    void step(engine::Director* director, engine::Backend& backend, bool draw);
    bool saveFrame(engine::Backend& backend, const std::string& path);
    // --screen: opens it once the welcome screen is up; false (error_ set) when it cannot.
    bool openScreenWhenReady();
    void setClock(unsigned long long frame);
    // The host's messages posted since the last call: each printed on the terminal as one
    // line and, in a window, queued on `toasts` (null off screen).
    void deliverMessages(ToastOverlay* toasts);
    void traceToast(const std::string& text, float seconds, bool shown);
    // Gives the logs back and closes the trace; false (error_ set) when the trace lost records.
    bool finish();

    RunOptions options_;
    Script script_;
    TraceRecorder trace_;
    bool tracing_ = false;
    RunLog log_;
    std::string error_;
    bool prepared_ = false;
    const engine::BackendEntry* backend_ = nullptr;  // the one the run uses, from the table
    bool screenOpened_ = false;
    double seconds_ = 0.0;  // game time stepped so far
};

}  // namespace desktop
