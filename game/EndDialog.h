// What the two end dialogs share: the picture that spins in, the replay and quit buttons
// that slide in from below, and the replay handler with the daily limit.
#pragma once

#include <functional>
#include <string>

class BaseDialogLayer;

namespace engine {
class Node;
}

namespace endDialog {

constexpr const char* kReplayName = "bt1";
constexpr const char* kQuitName = "bt2";

// The picture at the visible centre, scale 0, added to the dialog; null when it cannot be made.
engine::Node* addPicture(BaseDialogLayer* dialog, const std::string& image);
// Replay ("bt1") and quit ("bt2") below the visible area, then the picture's spin and zoom
// followed by the buttons' slide in.
void addButtonsAndOpen(BaseDialogLayer* dialog, engine::Node* picture, std::function<void()> onQuit);

// A new game on the game scene, or within the daily limit the video offer.
void replay(BaseDialogLayer* dialog);

}  // namespace endDialog
