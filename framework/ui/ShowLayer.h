// vorn::showLayer: shows, at once, an overlay layer that a screen keeps ready as a named
// child of itself (the current managed scene). Main thread only.
#pragma once

#include <string>

namespace vorn {

// Calls show(false) on the current managed scene's child of that name when it is an
// OverlayLayer; does nothing without a managed scene, without such a child, or for a
// child of another kind.
void showLayer(const std::string& layerName);

}  // namespace vorn
