// The online screens make their buttons from sprite frames named after their picture
// files ("hightscore/ui_button.png", "listgame/dl.png"). Where no sprite sheet provides
// them, this adds each picture file as a whole-picture frame under its own name; frames
// already in the cache are left alone. Main thread only.
#pragma once

namespace vorn {
namespace online {

// True when every frame is in the cache afterwards.
bool addOnlineButtonFrames();

}  // namespace online
}  // namespace vorn
