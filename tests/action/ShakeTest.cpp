// Shake and ShakeFadeOut: whole-point random offsets around p0 and the exact way back.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "ActionFixture.h"
#include "action/Shake.h"
#include "action/ShakeFadeOut.h"

namespace {

using engine::Vec2;

using ShakeTest = actiontest::ActionFixture;

struct ShakeCase {
    const char* name;
    std::function<engine::FiniteTimeAction*()> make;
    std::set<int> offsetsX;  // every draw (before any fading) is one of these...
    std::set<int> offsetsY;
    bool fades;              // ...times 1 - t
};

// Whole strengths s give -s .. s - 1; a strength below 0.5 gives no shake at all.
TEST_F(ShakeTest, OffsetsAreWholeDrawsAroundTheStartAndStopPutsTheNodeBack)
{
    const std::vector<ShakeCase> cases = {
        {"shake 2", [] { return action::Shake::create(1.0f, 2.0f); }, {-2, -1, 0, 1}, {-2, -1, 0, 1}, false},
        {"shake 3 by 1", [] { return action::Shake::create(1.0f, 3.0f, 1.0f); }, {-3, -2, -1, 0, 1, 2}, {-1, 0}, false},
        {"fade out 2", [] { return action::ShakeFadeOut::create(1.0f, 2.0f); }, {-2, -1, 0, 1}, {-2, -1, 0, 1}, true},
        {"too weak", [] { return action::Shake::create(1.0f, 0.3f); }, {0}, {0}, false},
        {"weak y", [] { return action::ShakeFadeOut::create(1.0f, 2.0f, 0.4f); }, {-2, -1, 0, 1}, {0}, true},
    };
    const Vec2 p0(100.0f, 100.0f);
    for (const ShakeCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node* node = addNode(p0);
        node->runAction(c.make());
        std::set<int> seenX, seenY;
        for (int frame = 1; node->getNumberOfRunningActions() > 0; ++frame) {
            step();
            const float keep = c.fades ? 1.0f - frame / 60.0f : 1.0f;
            if (keep < 1e-3f) continue;  // the last frame of a fade is back at p0
            const Vec2 offset = (node->getPosition() - p0) / keep;
            const int dx = int(std::lround(offset.x));
            const int dy = int(std::lround(offset.y));
            ASSERT_NEAR(offset.x, float(dx), 1e-3f);
            ASSERT_NEAR(offset.y, float(dy), 1e-3f);
            seenX.insert(dx);
            seenY.insert(dy);
        }
        // Sixty draws per axis: every possible offset shows up.
        EXPECT_EQ(seenX, c.offsetsX);
        EXPECT_EQ(seenY, c.offsetsY);
        EXPECT_EQ(node->getPosition(), p0);
    }
}

TEST_F(ShakeTest, StoppedEarlyTheNodeIsExactlyAtItsStart)
{
    const Vec2 p0(33.5f, 12.25f);
    node_->setPosition(p0);
    node_->runAction(action::Shake::create(5.0f, 2.0f));
    bool moved = false;
    for (int i = 0; i < 10; ++i) {
        step();
        moved = moved || node_->getPosition() != p0;
    }
    EXPECT_TRUE(moved);
    node_->stopAllActions();
    EXPECT_EQ(node_->getPosition(), p0);
}

}  // namespace
