// The profile package's debug log: one line at debug priority in the system log, under
// the caller's tag. The text is written as given (no format directives).
#pragma once

#include <string>

namespace profile {

void debugLog(const std::string& tag, const std::string& text);

}  // namespace profile
