// printf-style formatting into a new string, the current date, and int-to-text.
#pragma once

#include <string>

namespace vorn {

// Formats into a fixed 1024-byte buffer: output beyond 1023 bytes is cut silently.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const std::string fmt, ...);

// The local date as "%Y-%m-%d".
std::string currentDate();

template <class T>
std::string toString(T value);

template <>
std::string toString<int>(int value);

}  // namespace vorn
