// The system log: one line with a priority and a tag, as the phone's system log takes
// them. On the desktop each line is echoed to standard error as "D/main: text" and handed
// to a sink that tests install. The lines pass through the engine log's channel
// (engine/base/Log.h). Safe to call from any thread.
#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogPriority : int { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6, Fatal = 7 };

void systemLog(int priority, const char* tag, const char* text);
inline void systemLog(LogPriority priority, const char* tag, const char* text)
{
    systemLog(static_cast<int>(priority), tag, text);
}
// printf-style form; lines longer than 4095 bytes are cut.
void systemLogPrint(int priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Receives every line. An empty sink removes it.
using SystemLogSink = std::function<void(int priority, const std::string& tag, const std::string& text)>;
void setSystemLogSink(SystemLogSink sink);
// Whether lines also go to standard error (on by default): the channel's one switch, the
// same as setLogEcho.
void setSystemLogEcho(bool echo);

}  // namespace engine
