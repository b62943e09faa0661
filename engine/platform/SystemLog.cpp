/*
 * Sends each log line to standard error and to an optional sink, both governed by one shared
 * state. systemLogPrint formats into a fixed buffer and hands the result to systemLog, which does
 * both outputs under the mutex, so lines from different threads keep the same order in each.
 */
#include "engine/platform/SystemLog.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct SystemLogState {
    std::mutex mutex;
    SystemLogSink sink;
    bool echo = true;
};

SystemLogState& state()
{
    static SystemLogState s;
    return s;
}

// The one-letter priority names of the phone's log viewer.
char priorityLetter(int priority)
{
    switch (priority) {
    case 2: return 'V';
    case 3: return 'D';
    case 4: return 'I';
    case 5: return 'W';
    case 6: return 'E';
    case 7: return 'F';
    default: return '?';
    }
}

}  // namespace

void systemLog(int priority, const char* tag, const char* text)
{
    // The sink takes std::string, which cannot be built from a null pointer, so null becomes empty
    // text.
    const char* safeTag = tag ? tag : "";
    const char* safeText = text ? text : "";
    SystemLogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.echo) std::fprintf(stderr, "%c/%s: %s\n", priorityLetter(priority), safeTag, safeText);
    // The sink runs with the lock held; calling back into this log from it would deadlock.
    if (s.sink) s.sink(priority, safeTag, safeText);
}

void systemLogPrint(int priority, const char* tag, const char* format, ...)
{
    char buffer[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format ? format : "", args);
    va_end(args);
    systemLog(priority, tag, buffer);
}

void setSystemLogSink(SystemLogSink sink)
{
    SystemLogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.sink = std::move(sink);
}

void setSystemLogEcho(bool echo)
{
    SystemLogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.echo = echo;
}

}  // namespace engine
