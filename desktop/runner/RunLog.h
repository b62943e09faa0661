// RunLog: where the launcher's log lines go. Every line of the engine log and the system
// log goes to "quiz.log" in the writable path and, with --trace, into the trace; the
// terminal shows only warnings and errors (system-log priority Warn and up, and engine
// lines that say something failed, is missing, broken or refused), or every line with --verbose. The audio
// library's own diagnostics are kept off the terminal too unless --verbose.
#pragma once

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

namespace desktop {

class TraceRecorder;

class RunLog {
public:
    RunLog() = default;
    ~RunLog();
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;

    // Takes over both logs. `trace` may be null; it must outlive detach().
    void attach(bool verbose, TraceRecorder* trace);
    // Starts the log file (truncated); until then lines go only to the terminal and trace.
    // False, with the reason in `error`, when it cannot be written; true without opening
    // anything while the logs are not taken over.
    bool openFile(const std::string& path, std::string& error);
    // Lines printed before the logs were taken over (the library's load), one a line:
    // handled as system-log lines ("W/", "E/" and "F/" ones are problems).
    void earlier(const std::string& text);
    // Gives the logs back to their default (standard error).
    void detach();

    // Whether an engine log line reads as a warning or an error.
    static bool isProblem(const std::string& line);

    // Whether a line could not be written to the file; why, and the file's path.
    bool failed() const;
    std::string failure() const;

private:
    void line(bool problem, const std::string& text);
    // Writes one line to the file; on the first failure says so on the terminal.
    void writeToFile(const std::string& text);

    mutable std::mutex mutex_;
    std::string path_;
    std::string failure_;  // empty while every line was written
    bool attached_ = false;
    bool verbose_ = false;
    TraceRecorder* trace_ = nullptr;
    std::FILE* file_ = nullptr;
    std::string pending_;  // lines before the file was opened
};

}  // namespace desktop
