// SceneDrawer: what the director hands the running scene to once per frame for drawing.
// The renderer implements it; with none set, nothing is drawn (logic tests).
#pragma once

#include <vector>

#include "engine/base/Rect.h"

namespace engine {

class Scene;

struct SceneDrawer {
    virtual ~SceneDrawer();
    virtual void drawScene(Scene* scene) = 0;

    // Called from inside drawScene's visit: until the matching popClip, draw only inside
    // the union of `worldRects` (design coordinates). The default draws unclipped.
    virtual void pushClipRects(const std::vector<Rect>& worldRects);
    virtual void popClip();
};

}  // namespace engine
