/*
 * Plays a timed script against the running game and, when asked, records a trace of it. start
 * parses the script and opens the trace, attachLogs then routes log lines into it, and an input
 * must be set before a tap, key or pick runs. beforeFrame runs the due commands and advances the
 * clock, shotDue tells whether the coming frame must be drawn, and afterFrame flushes the trace.
 * next_, quit_ and seconds_ hold the position between calls, while failed_ gathers the status that
 * finish hands to the page.
 */
#include "web/ScriptedPage.h"

#include <emscripten/emscripten.h>

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/platform/SystemLog.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"

namespace web {

bool ScriptedPage::start(const std::string& script, bool trace)
{
    std::string error;
    if (!script_.parse(script, "script", error)) {
        engine::log("page: %s", error.c_str());
        return false;
    }
    if (trace) {
        if (!trace_.open(kTracePath, error)) {
            engine::log("page: cannot write the trace: %s", error.c_str());
            return false;
        }
        // Set only once the trace is open: the other methods take this flag as leave to write to
        // trace_.
        tracing_ = true;
        engine::setTraceSink(&trace_);
    }
    return true;
}

void ScriptedPage::attachLogs()
{
    if (!tracing_) return;
    // Into the trace as the launcher's log does it, and still to the console.
    engine::setLogSink([this](const std::string& text) {
        std::printf("%s\n", text.c_str());
        trace_.logLine(text);
    });
    engine::setSystemLogSink([this](int priority, const std::string& tag, const std::string& text) {
        // Indexed by priority: 4 gives 'I', while 0, 1 and values outside 0 to 7 give '?'.
        static const char kLetters[] = "??VDIWEF";
        const char letter = priority >= 0 && priority < 8 ? kLetters[priority] : '?';
        const std::string line = std::string(1, letter) + "/" + tag + ": " + text;
        std::printf("%s\n", line.c_str());
        trace_.logLine(line);
    });
    // The sinks above print each line themselves, so an echo as well would show it twice.
    engine::setLogEcho(false);
    engine::setSystemLogEcho(false);
}

void ScriptedPage::setClock(unsigned long long frame)
{
    if (tracing_) trace_.setClock(seconds_, frame);
}

bool ScriptedPage::run(const desktop::ScriptCommand& c)
{
    switch (c.kind) {
    case desktop::ScriptCommand::Kind::Tap: input_->tap(engine::Vec2(c.x, c.y)); break;
    case desktop::ScriptCommand::Kind::Key: input_->press(c.text); break;
    case desktop::ScriptCommand::Kind::PickRight: input_->pick(true); break;
    case desktop::ScriptCommand::Kind::PickWrong: input_->pick(false); break;
    case desktop::ScriptCommand::Kind::Dump:
        if (tracing_) trace_.dump(engine::Director::getInstance()->getRunningScene());
        else engine::log("script line %d: dump ignored without trace=1", c.line);
        break;
    case desktop::ScriptCommand::Kind::Shot: {
        engine::Renderer* renderer = engine::Renderer::getInstance();
        const engine::Size frame = engine::Director::getInstance()->getOpenGLView()->getFrameSize();
        // Autoreleased.
        engine::Image* image =
            renderer ? renderer->newImage(0, 0, static_cast<int>(frame.width), static_cast<int>(frame.height)) : nullptr;
        const std::string path = "/tmp/" + c.text;
        if (!image || !image->saveToFile(path)) {
            engine::log("script line %d: could not save the screenshot %s", c.line, path.c_str());
            failed_ = true;
            // Ends the script as Quit does; failed_ is what tells the two apart in the final
            // status.
            return false;
        }
        engine::log("screenshot %s (%dx%d)", path.c_str(), image->getWidth(), image->getHeight());
        break;
    }
    case desktop::ScriptCommand::Kind::Quit: return false;
    }
    return true;
}

bool ScriptedPage::beforeFrame(engine::Director* director)
{
    const auto& commands = script_.commands();
    const unsigned long long frame = director->getTotalFrames();
    // Records made by the commands carry the time of the frame already run, not of the coming one.
    setClock(frame);
    for (; next_ < commands.size() && commands[next_].frame <= static_cast<long>(frame) && !quit_; ++next_) {
        // A shot is of the frame drawn last: its commands run after that frame.
        quit_ = !run(commands[next_]);
    }
    // With the last command at frame 120, the script ends here once 120 frames have run; an empty
    // script ends on the first call.
    if (quit_ || next_ >= commands.size()) return false;
    seconds_ += kFixedStep;
    setClock(frame + 1);
    return true;
}

bool ScriptedPage::shotDue(unsigned long long frame) const
{
    const auto& commands = script_.commands();
    // Starts at next_, as beforeFrame has consumed the earlier commands, and stops at the first
    // one for a later frame.
    for (std::size_t i = next_; i < commands.size() && commands[i].frame <= static_cast<long>(frame); ++i) {
        if (commands[i].kind == desktop::ScriptCommand::Kind::Shot && commands[i].frame == static_cast<long>(frame)) {
            return true;
        }
    }
    return false;
}

void ScriptedPage::afterFrame()
{
    if (tracing_) trace_.flush();
}

void ScriptedPage::finish()
{
    if (tracing_) {
        engine::setTraceSink(nullptr);
        tracing_ = false;
        if (!trace_.close()) {
            engine::log("page: the trace is incomplete: %s", trace_.failure().c_str());
            failed_ = true;
        }
    }
    // Comes after the trace is closed, so that an incomplete trace also yields 1.
    EM_ASM({ Module.quizScriptDone = $0; }, failed_ ? 1 : 0);
}

}  // namespace web
