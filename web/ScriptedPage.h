// ScriptedPage: the launcher's timed script and trace in the page. Given as page
// parameters (script=TEXT, the lines of a --script file; trace=1), the page steps frames
// of exactly 1/60 s, several per animation frame and drawn only when a shot wants them or
// the animation frame ends (as the launcher's headless run does), runs each command at its
// frame as the launcher does, and writes the trace to /tmp/quiz-trace.jsonl and each "shot FILE" to
// /tmp/FILE in the page's memory, where the page's tests read them. When the script ends
// (its last command, or "quit") the page stops and sets Module.quizScriptDone to 0, or 1
// when a command failed. Main thread only.
#pragma once

#include <string>

#include "desktop/runner/DesktopInput.h"
#include "desktop/runner/Script.h"
#include "desktop/runner/TraceRecorder.h"

namespace engine {
class Director;
}

namespace web {

class ScriptedPage {
public:
    static constexpr const char* kTracePath = "/tmp/quiz-trace.jsonl";
    static constexpr float kFixedStep = 1.0f / 60.0f;

    // False, logged, when the script does not parse or the trace cannot be opened.
    bool start(const std::string& script, bool trace);
    // Before the launch: the trace takes every log line from then on.
    void attachLogs();
    // After the launch: taps and keys go to this view.
    void setInput(desktop::DesktopInput* input) { input_ = input; }

    // The commands due before the next frame; false once the script has ended.
    bool beforeFrame(engine::Director* director);
    // The clock of the records the coming frame makes.
    void setClock(unsigned long long frame);
    // Whether a shot wants the frame `frame` drawn.
    bool shotDue(unsigned long long frame) const;
    void afterFrame();
    // Closes the trace and tells the page; the status says whether every command worked.
    void finish();
    bool failed() const { return failed_; }

private:
    bool run(const desktop::ScriptCommand& command);

    desktop::Script script_;
    desktop::TraceRecorder trace_;
    desktop::DesktopInput* input_ = nullptr;
    bool tracing_ = false;
    bool failed_ = false;
    bool quit_ = false;
    std::size_t next_ = 0;
    double seconds_ = 0.0;
};

}  // namespace web
