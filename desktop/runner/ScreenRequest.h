// ScreenRequest: --screen NAME, one of the storage screens (highscore, highscore-input,
// more-games) opened over the welcome screen once it is ready.
#pragma once

#include <string>

namespace desktop {

// Opens the named screen over the running welcome screen. False, with the reason in
// `error`, when the screen cannot be opened; the run then ends with status 2.
bool openScreen(const std::string& name, std::string& error);

}  // namespace desktop
