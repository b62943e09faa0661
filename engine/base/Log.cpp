/*
 * Formats a message, then writes it to stderr and to an optional sink, under one mutex that the
 * setters share.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    LogSink sink;
    bool echo = true;
};

LogState& state()
{
    // Built on first use, so logging works even during static initialisation.
    static LogState s;
    return s;
}

}  // namespace

void log(const char* format, ...)
{
    char buffer[4096];
    va_list args;
    va_start(args, format);
    // Longer messages are cut to 4095 characters plus the terminator.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);

    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.echo) {
        std::fprintf(stderr, "%s\n", buffer);
    }
    if (s.sink) {
        // The sink runs with the mutex held, so it must not call log() or the setters.
        s.sink(buffer);
    }
}

void setLogSink(LogSink sink)
{
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.sink = std::move(sink);
}

void setLogEcho(bool echo)
{
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.echo = echo;
}

}  // namespace engine
