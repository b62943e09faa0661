#include "desktop/runner/RunLog.h"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <cstdarg>

#include "desktop/runner/TraceRecorder.h"
#include "engine/base/Log.h"
#include "engine/platform/SystemLog.h"

namespace desktop {
namespace {

// Only the start of a line is read: the launch logs whole data files on one line, and a
// word inside their texts says nothing about the line.
constexpr size_t kProblemPrefix = 96;

constexpr const char* kProblemWords[] = {"error", "fail", "cannot", "can't", "could not", "couldn't", "missing",
                                         "wrong", "not sqllite_ok", "warning", "refused", "invalid", "unable",
                                         "no such", "not found", "no output", "does not", "is not", "not a ",
                                         "not supported", "not available", "not written", "not while", "null",
                                         "bad ", "out of", "incomplete", "ignored", "unknown", ": no ", "has no",
                                         "reached no"};

// Lines that match a word above but tell of a choice, not a problem: headless runs want
// no sound.
constexpr const char* kChosenLines[] = {"audio: no sound wanted"};

void quietAudioDiagnostics(const char*, int, const char*, int, const char*, ...) {}

// The audio library prints its own configuration errors to standard error when there is
// no sound card; SDL loads it later and shares this handler.
void silenceAudioLibrary()
{
    void* library = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!library) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(::dlsym(library, "snd_lib_error_set_handler"))) {
        set(quietAudioDiagnostics);
    }
    // The library stays loaded for SDL.
}

}  // namespace

RunLog::~RunLog()
{
    detach();
}

bool RunLog::isProblem(const std::string& line)
{
    // The runner's own note of a saved picture names the file, which may read like a word.
    if (line.rfind("screenshot ", 0) == 0) return false;
    for (const char* chosen : kChosenLines) {
        if (line.rfind(chosen, 0) == 0) return false;
    }
    std::string head = line.substr(0, kProblemPrefix);
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* word : kProblemWords) {
        if (head.find(word) != std::string::npos) return true;
    }
    return false;
}

void RunLog::attach(bool verbose, TraceRecorder* trace)
{
    verbose_ = verbose;
    trace_ = trace;
    attached_ = true;
    if (!verbose) silenceAudioLibrary();
    engine::setLogEcho(false);
    engine::setSystemLogEcho(false);
    engine::setLogSink([this](const std::string& text) { line(isProblem(text), text); });
    engine::setSystemLogSink([this](int priority, const std::string& tag, const std::string& text) {
        static const char kLetters[] = "??VDIWEF";
        const char letter = priority >= 0 && priority < 8 ? kLetters[priority] : '?';
        line(priority >= static_cast<int>(engine::LogPriority::Warn), std::string(1, letter) + "/" + tag + ": " + text);
    });
}

bool RunLog::openFile(const std::string& path, std::string& error)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!attached_) return true;
    if (file_) std::fclose(file_);
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = std::strerror(errno);
        return false;
    }
    path_ = path;
    failure_.clear();
    if (std::fputs(pending_.c_str(), file_) < 0 || std::fflush(file_) != 0) {
        error = std::strerror(errno);
        std::fclose(file_);
        file_ = nullptr;
        return false;
    }
    pending_.clear();
    return true;
}

void RunLog::earlier(const std::string& text)
{
    size_t begin = 0;
    while (begin < text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        const std::string one = text.substr(begin, end - begin);
        const bool priority = one.size() > 2 && one[1] == '/' && (one[0] == 'W' || one[0] == 'E' || one[0] == 'F');
        if (!one.empty()) line(priority || isProblem(one), one);
        begin = end + 1;
    }
}

void RunLog::detach()
{
    if (!attached_) return;
    attached_ = false;
    engine::setLogSink(nullptr);
    engine::setSystemLogSink(nullptr);
    engine::setLogEcho(true);
    engine::setSystemLogEcho(true);
    std::lock_guard<std::mutex> lock(mutex_);
    if (file_) std::fclose(file_);
    file_ = nullptr;
    trace_ = nullptr;
}

bool RunLog::failed() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return !failure_.empty();
}

std::string RunLog::failure() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return failure_.empty() ? std::string() : "cannot write the log " + path_ + ": " + failure_;
}

void RunLog::writeToFile(const std::string& text)
{
    if (!failure_.empty()) return;  // said once; the file stays as far as it got
    // Flushed a line at a time: the file is read while the game runs.
    if (std::fprintf(file_, "%s\n", text.c_str()) >= 0 && std::fflush(file_) == 0) return;
    failure_ = std::strerror(errno);
    std::fprintf(stderr, "quiz: cannot write the log %s: %s; its later lines are lost\n", path_.c_str(),
                 failure_.c_str());
}

void RunLog::line(bool problem, const std::string& text)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (verbose_ || problem) std::fprintf(stderr, "%s\n", text.c_str());
    if (file_) writeToFile(text);
    else if (pending_.size() < 65536) pending_ += text + "\n";
    if (trace_) trace_->logLine(text);
}

}  // namespace desktop
