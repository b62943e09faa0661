// TraceRecorder: the launcher's --trace file. Every record is one JSON line with the time
// "t" in seconds, the "frame" number and the "kind", then the record's own fields:
//
//   {"t":1.250,"frame":75,"kind":"sound","event":"play","type":"effect","file":"play/gofind.mp3"}
//
// Kinds: log (every logged line, "text"), sound, host, scene, dialog, setting (from the
// engine's trace hooks), toast (a host message: "text", "seconds", "shown" when it took
// the window) and dump (the visible named nodes, "nodes"). Log lines may come
// from any thread; everything else comes from the main thread.
#pragma once

#include <cstdio>
#include <mutex>
#include <string>

#include "engine/base/Trace.h"

namespace engine {
class Node;
}

namespace desktop {

class TraceRecorder : public engine::TraceSink {
public:
    TraceRecorder() = default;
    ~TraceRecorder() override;
    TraceRecorder(const TraceRecorder&) = delete;
    TraceRecorder& operator=(const TraceRecorder&) = delete;

    // Creates or truncates the file. False, with the reason in `error`, when it cannot.
    bool open(const std::string& path, std::string& error);
    // The clock the records carry; the runner sets it before each frame.
    void setClock(double seconds, unsigned long long frame);

    void record(const char* kind, std::initializer_list<engine::TraceField> fields) override;
    void logLine(const std::string& text);
    // A dump record of the scene's visible named nodes.
    void dump(engine::Node* scene);
    // Hands what was written to the file (a window's trace can be read while it plays).
    void flush();
    // Closes the file. False when a record could not be written (a full disk, a closed
    // pipe): the trace is then incomplete, and failure() says why.
    bool close();
    const std::string& failure() const { return failure_; }

private:
    void write(const char* kind, const std::string& fields);
    void noteFailure();  // with the mutex held

    std::mutex mutex_;
    std::FILE* file_ = nullptr;
    bool unflushed_ = false;
    std::string failure_;  // the first write or flush that failed, "" while none did
    double seconds_ = 0.0;
    unsigned long long frame_ = 0;
};

}  // namespace desktop
