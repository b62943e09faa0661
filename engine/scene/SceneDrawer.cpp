/*
 * Gives drawers without clipping empty push and pop defaults to inherit.
 */
#include "engine/scene/SceneDrawer.h"

namespace engine {

SceneDrawer::~SceneDrawer() = default;

void SceneDrawer::pushClipRects(const std::vector<Rect>&) {}

void SceneDrawer::popClip() {}

}  // namespace engine
