// vorn::TransitionType: how a scene is left; any other code is a plain fade through black.
#pragma once

namespace vorn {

enum TransitionType : int {
    SLIDE_FROM_LEFT = 0,
    SLIDE_FROM_RIGHT = 1,
    TILE_FADE = 2,
};

}  // namespace vorn
