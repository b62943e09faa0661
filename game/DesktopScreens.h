// The online dialogs the desktop launcher can open over the running scene, so they can be
// seen and used on a computer: "highscore" (the board), "highscore-input" (the name entry)
// and "more-games" (the more-games list). The game's own screens never open them.
#pragma once

#include <string>

// Opens the named dialog over the director's running scene; false (logged) for any other
// name, or when there is no running scene or the dialog cannot be made.
bool openDesktopScreen(const std::string& name);
