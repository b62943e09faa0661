/*
 * Reads settings from the environment on each call and prepares text for headers and queries.
 */
#include "framework/online/ServiceSettings.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace vorn {
namespace online {

std::string setting(const char* name)
{
    const char* value = std::getenv(name);
    // getenv gives null for an unset name, and a string must not be built from null.
    return value ? std::string(value) : std::string();
}

std::vector<std::string> serviceHeaderLines()
{
    return {"user:" + setting("QUIZ_SERVICE_USER"), "pass:" + setting("QUIZ_SERVICE_PASS")};
}

std::string encodeQueryValue(const std::string& value)
{
    std::string out;
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two hex digits and the terminator: a space becomes "%20".
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    return out;
}

}  // namespace online
}  // namespace vorn
