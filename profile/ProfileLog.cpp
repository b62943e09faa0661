/*
 * Hands tag and text to the system log at debug priority as null-terminated strings.
 */
#include "profile/ProfileLog.h"

#include "engine/platform/SystemLog.h"

namespace profile {

void debugLog(const std::string& tag, const std::string& text)
{
    engine::systemLog(engine::LogPriority::Debug, tag.c_str(), text.c_str());
}

}  // namespace profile
