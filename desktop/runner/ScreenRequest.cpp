#include "desktop/runner/ScreenRequest.h"

namespace desktop {

bool openScreen(const std::string& name, std::string& error)
{
    // TODO(lead): the storage screens are not in this build yet. Once game/DesktopScreens.h
    // lands, this becomes:
    //   if (openDesktopScreen(name)) return true;
    //   error = "the " + name + " screen could not be opened";
    //   return false;
    error = "--screen " + name + ": that screen is not available in this build yet";
    return false;
}

}  // namespace desktop
