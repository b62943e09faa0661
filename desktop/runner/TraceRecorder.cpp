/*
 * Writes one JSON object a line to the trace file. record(), logLine() and dump() each build their
 * fields as text, and write() adds the time and frame last given to setClock(). The mutex keeps
 * lines from different threads whole. Write errors are remembered and reported by close().
 */
#include "desktop/runner/TraceRecorder.h"

#include <cerrno>
#include <cstring>

#include "desktop/runner/NodeQuery.h"

namespace desktop {

TraceRecorder::~TraceRecorder()
{
    close();
}

bool TraceRecorder::open(const std::string& path, std::string& error)
{
    close();
    // Cleared after close(), which may have noted a failure of the previous file.
    failure_.clear();
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = "cannot write the trace " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

void TraceRecorder::setClock(double seconds, unsigned long long frame)
{
    std::lock_guard<std::mutex> lock(mutex_);
    seconds_ = seconds;
    frame_ = frame;
}

void TraceRecorder::record(const char* kind, std::initializer_list<engine::TraceField> fields)
{
    std::string text;
    for (const engine::TraceField& field : fields) {
        // Each field starts with a comma because write() puts it after "kind".
        text += ",";
        text += engine::traceQuote(field.key);
        text += ":";
        // Values marked as JSON go in unquoted.
        text += field.value.json ? field.value.text : engine::traceQuote(field.value.text);
    }
    write(kind, text);
}

void TraceRecorder::logLine(const std::string& text)
{
    write("log", ",\"text\":" + engine::traceQuote(text));
}

void TraceRecorder::dump(engine::Node* scene)
{
    write("dump", ",\"nodes\":" + dumpNodes(scene));
}

void TraceRecorder::write(const char* kind, const std::string& fields)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Without an open file, records are dropped silently.
    if (!file_) return;
    if (std::fprintf(file_, "{\"t\":%.3f,\"frame\":%llu,\"kind\":\"%s\"%s}\n", seconds_, frame_, kind, fields.c_str()) < 0) {
        noteFailure();
    }
    unflushed_ = true;
}

void TraceRecorder::flush()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (file_ && unflushed_ && std::fflush(file_) != 0) noteFailure();
    unflushed_ = false;
}

bool TraceRecorder::close()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!file_) return failure_.empty();
    // Catches an earlier failed write; fclose then reports failures in the last buffered data.
    if (std::ferror(file_)) noteFailure();
    if (std::fclose(file_) != 0) noteFailure();
    file_ = nullptr;
    return failure_.empty();
}

void TraceRecorder::noteFailure()
{
    // Keeps the first failure, the likeliest cause of later ones. Callers hold mutex_.
    if (failure_.empty()) failure_ = errno ? std::strerror(errno) : "a record could not be written";
}

}  // namespace desktop
