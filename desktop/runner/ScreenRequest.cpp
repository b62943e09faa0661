/*
 * Passes the name on to openDesktopScreen and turns a refusal into the run's error message.
 */
#include "desktop/runner/ScreenRequest.h"

#include "game/DesktopScreens.h"

namespace desktop {

bool openScreen(const std::string& name, std::string& error)
{
    if (openDesktopScreen(name)) return true;
    error = "--screen " + name + ": the screen could not be opened";
    return false;
}

}  // namespace desktop
