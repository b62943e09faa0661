#include "framework/ui/Format.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <locale>
#include <sstream>

namespace vorn {
namespace {

constexpr int kFormatBufferSize = 1024;

std::string formatArgs(const char* fmt, va_list args)
{
    char buffer[kFormatBufferSize] = {};
    std::vsnprintf(buffer, kFormatBufferSize, fmt, args);
    return std::string(buffer);
}

}  // namespace

std::string format(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::string result = formatArgs(fmt, args);
    va_end(args);
    return result;
}

// The format text comes by value so that va_start has a plain object to start after.
std::string format(const std::string fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::string result = formatArgs(fmt.c_str(), args);
    va_end(args);
    return result;
}

std::string currentDate()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[80] = {};
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d", &local);
    return buffer;
}

template <>
std::string toString<int>(int value)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());  // no digit grouping, whatever the global locale
    out << std::fixed << value;
    return out.str();
}

}  // namespace vorn
