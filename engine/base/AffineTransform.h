// AffineTransform: a 2D affine map, used for node-to-parent and node-to-world transforms.
// A point maps as x' = a*x + c*y + tx, y' = b*x + d*y + ty.
#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

namespace engine {

struct AffineTransform {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    constexpr AffineTransform() = default;
    constexpr AffineTransform(float pa, float pb, float pc, float pd, float ptx, float pty)
        : a(pa), b(pb), c(pc), d(pd), tx(ptx), ty(pty) {}

    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The axis-aligned box holding the four mapped corners of `r`.
    Rect apply(const Rect& r) const;
    // This map followed by `other` (other * this): node-to-parent concat parent-to-world
    // gives node-to-world.
    AffineTransform concat(const AffineTransform& other) const;
    // The inverse map; the identity when this one cannot be inverted (zero scale).
    AffineTransform invert() const;
    // This map applied after a translation by (x, y).
    AffineTransform translate(float x, float y) const;
    bool isIdentity() const { return *this == IDENTITY; }

    constexpr bool operator==(const AffineTransform& o) const
    {
        return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
    }
    constexpr bool operator!=(const AffineTransform& o) const { return !(*this == o); }

    static const AffineTransform IDENTITY;
};

inline constexpr AffineTransform AffineTransform::IDENTITY{};

}  // namespace engine
