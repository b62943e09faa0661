/*
 * Forwards tagged lines, the sink and the echo switch to the engine log's channel and keeps no
 * state here. The printf-style form fills a stack buffer, then joins the plain one, where null
 * becomes "".
 */
#include "engine/platform/SystemLog.h"

#include <cstdarg>
#include <cstdio>

#include "engine/base/Log.h"

namespace engine {

void systemLog(int priority, const char* tag, const char* text)
{
    detail::writeTaggedLine(priority, tag ? tag : "", text ? text : "");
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
    detail::setTaggedLogSink(std::move(sink));
}

void setSystemLogEcho(bool echo)
{
    setLogEcho(echo);
}

}  // namespace engine
