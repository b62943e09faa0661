// The engine log: printf-style lines to standard error, and to a sink that tests install
// to read what was logged. The system log (engine/platform/SystemLog.h) writes its tagged
// lines through the same channel: one lock, one echo switch. Safe to call from any thread.
#pragma once

#include <functional>
#include <string>

namespace engine {

// Writes one line (no newline needed). Lines longer than 4095 bytes are cut.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Receives every logged line, without its newline. An empty sink removes it.
using LogSink = std::function<void(const std::string& line)>;
void setLogSink(LogSink sink);

// Whether lines, the system log's too, also go to standard error (on by default; tests
// may turn it off).
void setLogEcho(bool echo);

namespace detail {
// The system log's side of the channel: a line with a priority and a tag, echoed as
// "D/tag: text".
using TaggedLogSink = std::function<void(int priority, const std::string& tag, const std::string& text)>;
void writeTaggedLine(int priority, const char* tag, const char* text);
void setTaggedLogSink(TaggedLogSink sink);
}  // namespace detail

}  // namespace engine
