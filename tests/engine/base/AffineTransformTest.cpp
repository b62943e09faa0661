/*
 * Checks how affine maps are chained, inverted and applied to points and rectangles, using three
 * small maps whose results can be worked out by hand. Points go through two maps in turn and
 * through their product, and both routes must agree within a shared tolerance.
 */
#include <gtest/gtest.h>

#include "engine/base/AffineTransform.h"

namespace {

using engine::AffineTransform;
using engine::Vec2;

constexpr float kEps = 1e-4f;

// A 90° counter-clockwise rotation followed by a translation, built by hand.
const AffineTransform kRotate90{0.0f, 1.0f, -1.0f, 0.0f, 0.0f, 0.0f};
const AffineTransform kShift{1.0f, 0.0f, 0.0f, 1.0f, 10.0f, 5.0f};
// The two factors differ so that swapped axes would show.
const AffineTransform kScale{2.0f, 0.0f, 0.0f, 3.0f, 0.0f, 0.0f};

TEST(AffineTransform, ConcatAppliesThisFirstThenOther)
{
    const Vec2 p(1.0f, 2.0f);
    struct Case {
        AffineTransform first, second;
    } cases[] = {{kRotate90, kShift}, {kShift, kRotate90}, {kScale, kShift}, {kShift, kScale},
                 {kRotate90, kScale}};
    for (const Case& c : cases) {
        // In the first case (1,2) turns to (-2,1), then shifts to (8,6); shifting first would end
        // at (-7,11).
        const Vec2 expected = c.second.apply(c.first.apply(p));
        const Vec2 got = c.first.concat(c.second).apply(p);
        EXPECT_TRUE(got.fuzzyEquals(expected, kEps)) << got.x << "," << got.y;
    }
    // Order matters: rotate-then-shift and shift-then-rotate differ.
    EXPECT_FALSE(kRotate90.concat(kShift).apply(p).fuzzyEquals(kShift.concat(kRotate90).apply(p), kEps));
}

TEST(AffineTransform, InvertUndoesTheMap)
{
    // With all three maps chained, (3,-4) goes to (6,-12), (12,6) and (22,11).
    const AffineTransform t = kScale.concat(kRotate90).concat(kShift);
    for (const Vec2& p : {Vec2(0, 0), Vec2(3, -4), Vec2(100, 7)}) {
        EXPECT_TRUE(t.invert().apply(t.apply(p)).fuzzyEquals(p, kEps));
    }
    // A singular map gives the identity rather than infinities.
    EXPECT_EQ(AffineTransform(0, 0, 0, 0, 1, 1).invert(), AffineTransform::IDENTITY);
}

TEST(AffineTransform, RectMapsToTheBoxOfItsCorners)
{
    // Corner (4,2) turns to (-2,4), so the box reaches left of the origin.
    const engine::Rect box = kRotate90.apply(engine::Rect(0, 0, 4, 2));
    EXPECT_NEAR(box.getMinX(), -2.0f, kEps);
    EXPECT_NEAR(box.getMaxX(), 0.0f, kEps);
    EXPECT_NEAR(box.getMinY(), 0.0f, kEps);
    EXPECT_NEAR(box.getMaxY(), 4.0f, kEps);
}

}  // namespace
