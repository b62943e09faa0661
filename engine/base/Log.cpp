#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

// The one log channel: engine lines and the system log's tagged lines pass through it, under
// one lock, to standard error (while echo is on) and to the sink of their kind.
struct LogChannel {
    std::mutex mutex;
    LogSink lineSink;
    detail::TaggedLogSink taggedSink;
    bool echo = true;
};

LogChannel& channel()
{
    static LogChannel c;
    return c;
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

void log(const char* format, ...)
{
    char buffer[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);

    LogChannel& c = channel();
    std::lock_guard<std::mutex> lock(c.mutex);
    if (c.echo) std::fprintf(stderr, "%s\n", buffer);
    if (c.lineSink) c.lineSink(buffer);
}

void setLogSink(LogSink sink)
{
    LogChannel& c = channel();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.lineSink = std::move(sink);
}

void setLogEcho(bool echo)
{
    LogChannel& c = channel();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.echo = echo;
}

namespace detail {

void writeTaggedLine(int priority, const char* tag, const char* text)
{
    LogChannel& c = channel();
    std::lock_guard<std::mutex> lock(c.mutex);
    if (c.echo) std::fprintf(stderr, "%c/%s: %s\n", priorityLetter(priority), tag, text);
    if (c.taggedSink) c.taggedSink(priority, tag, text);
}

void setTaggedLogSink(TaggedLogSink sink)
{
    LogChannel& c = channel();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.taggedSink = std::move(sink);
}

}  // namespace detail

}  // namespace engine
