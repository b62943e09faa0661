// vorn::MessageBox: a plain message with one OK button that closes it, over the current
// managed scene; any loading indicator is hidden first. Main thread only.
#pragma once

#include <string>

namespace vorn {

void MessageBox(const std::string& text);

}  // namespace vorn
