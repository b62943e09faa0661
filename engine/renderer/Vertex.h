// Vertex and Quad: the geometry the renderer batches. Positions are in world points,
// already transformed by the node; texture coordinates run 0..1 with v = 0 at the top
// row of the image.
#pragma once

#include "engine/base/Color.h"

namespace engine {

struct Vertex {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    Color4B color;
    float u = 0.0f, v = 0.0f;
};
static_assert(sizeof(Vertex) == 24, "Vertex must stay tightly packed for the GL attribute layout");

// Corners in this order; the renderer draws triangles (bl, br, tl) and (tl, br, tr).
struct Quad {
    Vertex bl, br, tl, tr;
};

}  // namespace engine
