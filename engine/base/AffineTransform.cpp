/*
 * Maps boxes, and composes, inverts and pre-translates 2D affine maps. Each operation returns a
 * new value and leaves its operands unchanged.
 */
#include "engine/base/AffineTransform.h"

#include <algorithm>

namespace engine {

Rect AffineTransform::apply(const Rect& r) const
{
    // All four corners are needed, since a rotation can make any of them the extreme. A quarter
    // turn (a=0, b=1, c=-1, d=0) takes the box 0,0 sized 2x1 to -1,0 sized 1x2.
    const Vec2 corners[4] = {
        apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
        apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::concat(const AffineTransform& o) const
{
    // o(this(p)): the columns of this map pushed through o.
    return {o.a * a + o.c * b,          o.b * a + o.d * b,
            o.a * c + o.c * d,          o.b * c + o.d * d,
            o.a * tx + o.c * ty + o.tx, o.b * tx + o.d * ty + o.ty};
}

AffineTransform AffineTransform::invert() const
{
    const float det = a * d - b * c;
    // Only an exact zero counts as singular; a tiny determinant is still divided by and gives very
    // large entries.
    if (det == 0.0f) return IDENTITY;
    const float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

AffineTransform AffineTransform::translate(float x, float y) const
{
    // The offset goes through the linear part first: at scale 2, translate(3, 0) adds 6 to tx.
    return {a, b, c, d, tx + a * x + c * y, ty + b * x + d * y};
}

}  // namespace engine
