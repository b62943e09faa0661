// CollisionDetection: the simpler collision test of two sprites: their boxes, or with pixel
// accuracy whether opaque parts overlap, found by painting s1 into the red channel and s2
// into the blue one of a window-sized render texture and reading back only the overlap.
// The drawing is carried out before the read, and the sprites get their own program and
// blending back afterwards. Boxes are in world points; sprites must be in a scene. Main
// thread only, never while the scene is being drawn.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Singleton.h"
#include "engine/base/Size.h"
#include "framework/ui/CollisionDrawing.h"

namespace engine {
class GLProgram;
class RenderTexture;
class Sprite;
}  // namespace engine

class CollisionDetection : public engine::Singleton<CollisionDetection> {
public:
    // Destroys the instance; the next getInstance() makes a new one.
    static void releaseInstance();
    ~CollisionDetection() = default;

    // A rectangle containing the overlap of two intersecting rectangles.
    engine::Rect getIntersectionRect(const engine::Rect& a, const engine::Rect& b) const;
    bool areSpritesCollision(engine::Sprite* s1, engine::Sprite* s2, bool pixelAccuracy);

    engine::RenderTexture* getRenderTexture() const { return canvas_.texture(); }

private:
    friend class engine::Singleton<CollisionDetection>;
    CollisionDetection();
    bool ready();

    vorn::collision::SolidCanvas canvas_;
    engine::Size windowSize_;
    std::vector<std::uint8_t> pixels_;  // reused; only grows
};
