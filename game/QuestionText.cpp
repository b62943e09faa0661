/*
 * Checks a pattern by hand before it is used as a format, since a wrong conversion would make the
 * formatter read an argument that was not passed.
 */
#include "game/QuestionText.h"

#include <cctype>
#include <cstring>

#include "engine/base/Log.h"
#include "framework/ui/Format.h"

bool isOneIntegerPattern(const std::string& pattern)
{
    int integers = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') continue;
        ++i;
        // The index now stands on the second percent sign, and the loop's own step moves past it.
        if (i < pattern.size() && pattern[i] == '%') continue;
        while (i < pattern.size() && std::strchr("-+ 0#", pattern[i])) ++i;
        while (i < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[i]))) ++i;
        // Also refuses a lone % at the end, "%s", "%ld" and "%.2d".
        if (i >= pattern.size() || (pattern[i] != 'd' && pattern[i] != 'i')) return false;
        ++integers;
    }
    return integers == 1;
}

std::string questionTitle(const std::string& pattern, int level)
{
    if (isOneIntegerPattern(pattern)) return vorn::format(pattern.c_str(), level);
    engine::log("GameLayer: the question pattern \"%s\" has no single integer placeholder", pattern.c_str());
    return pattern;
}
