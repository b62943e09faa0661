// The engine log: printf-style lines to standard error, and to a sink that tests install
// to read what was logged. Safe to call from any thread.
#pragma once

#include <functional>
#include <string>

namespace engine {

// Writes one line (no newline needed). Lines longer than 4095 bytes are cut.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Receives every logged line, without its newline. An empty sink removes it.
using LogSink = std::function<void(const std::string& line)>;
void setLogSink(LogSink sink);

// Whether lines also go to standard error (on by default; tests may turn it off).
void setLogEcho(bool echo);

}  // namespace engine
