// The actions that drive one node property, as a table: each case says how to set the
// node up, what to run, and what the property must be at every normalised time t; the
// runner checks each frame against that and the end value after the action is gone.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>

#include "ActionTestSupport.h"
#include "engine/actions/BezierBy.h"
#include "engine/actions/Blink.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/TintTo.h"

namespace {

using engine::Node;
using engine::Vec2;
using Pair = std::array<float, 2>;

// One row of the table. The expected law is written for the start values that setup gives, so the
// two must be changed together.
struct Case {
    const char* name;
    std::function<void(Node*)> setup;
    // Called inside the test body, so each run gets a new action and nothing is built along with
    // the table.
    std::function<engine::ActionInterval*()> make;
    std::function<Pair(Node*)> probe;
    std::function<Pair(float t)> expected;  // at normalised time t
    Pair end;                               // exactly, after the action has finished
    // Largest allowed difference in either slot while the action runs. Opacity and colour rows use
    // 1 because those properties are whole numbers, and the visibility row uses 0.
    float tolerance;
};

Pair position(Node* n) { return {n->getPosition().x, n->getPosition().y}; }
Pair scale(Node* n) { return {n->getScaleX(), n->getScaleY()}; }
// Properties with a single value leave the second slot at 0, so their expected laws must return 0
// there too.
Pair rotation(Node* n) { return {n->getRotation(), 0.0f}; }
Pair opacity(Node* n) { return {static_cast<float>(n->getOpacity()), 0.0f}; }
// Only red and blue fit into the pair; green is not compared.
Pair redBlue(Node* n) { return {static_cast<float>(n->getColor().r), static_cast<float>(n->getColor().b)}; }
Pair visible(Node* n) { return {n->isVisible() ? 1.0f : 0.0f, 0.0f}; }

// One coordinate of a cubic Bezier curve that starts at 0, which is why the term for the start
// point is absent. With b = 0, c = 100, d = 100 and t = 0.5 it gives 0 + 37.5 + 12.5 = 50. Callers
// add the node's start position themselves.
float cubic(float b, float c, float d, float t)
{
    const float u = 1.0f - t;
    return 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
}

// The table is built on the first call, so test registration can ask for its size without
// depending on the order in which static objects are initialised.
const std::vector<Case>& cases()
{
    // The rotation rows pin down the direction of the turn. From 350 to 10 the law climbs 20
    // degrees through 360 instead of falling 340. A start of 750 is two full turns plus 30, so
    // reaching 60 takes only 30 more degrees, up to 780. In these rows the law switches at t = 1
    // to the target as it was given, 10 or 60, and no longer the running sum. ScaleBy multiplies
    // the start values: 0.5 * 2 = 1 and 2 * 3 = 6.
    static const std::vector<Case> table = {
        {"MoveBy", [](Node* n) { n->setPosition(10, 20); },
         [] { return engine::MoveBy::create(1.0f, {100, -50}); }, position,
         [](float t) { return Pair{10 + 100 * t, 20 - 50 * t}; }, {110, -30}, 1e-3f},
        {"MoveTo", [](Node* n) { n->setPosition(10, 20); },
         [] { return engine::MoveTo::create(2.0f, {-40, 60}); }, position,
         [](float t) { return Pair{10 - 50 * t, 20 + 40 * t}; }, {-40, 60}, 1e-3f},
        {"ScaleTo x/y", [](Node* n) { n->setScale(1.0f); },
         [] { return engine::ScaleTo::create(0.5f, 2.0f, 0.5f); }, scale,
         [](float t) { return Pair{1 + t, 1 - 0.5f * t}; }, {2.0f, 0.5f}, 1e-4f},
        {"ScaleTo uniform", [](Node* n) { n->setScale(0.5f); },
         [] { return engine::ScaleTo::create(1.0f, 3.0f); }, scale,
         [](float t) { return Pair{0.5f + 2.5f * t, 0.5f + 2.5f * t}; }, {3.0f, 3.0f}, 1e-4f},
        {"ScaleBy", [](Node* n) { n->setScale(0.5f, 2.0f); },
         [] { return engine::ScaleBy::create(1.0f, 2.0f, 3.0f); }, scale,
         [](float t) { return Pair{0.5f + 0.5f * t, 2 + 4 * t}; }, {1.0f, 6.0f}, 1e-4f},
        {"RotateBy", [](Node* n) { n->setRotation(30); },
         [] { return engine::RotateBy::create(1.0f, 270); }, rotation,
         [](float t) { return Pair{30 + 270 * t, 0}; }, {300, 0}, 1e-3f},
        {"RotateTo across 0 upwards", [](Node* n) { n->setRotation(350); },
         [] { return engine::RotateTo::create(1.0f, 10); }, rotation,
         [](float t) { return Pair{t >= 1 ? 10 : 350 + 20 * t, 0}; }, {10, 0}, 1e-3f},
        {"RotateTo across 0 downwards", [](Node* n) { n->setRotation(10); },
         [] { return engine::RotateTo::create(1.0f, 350); }, rotation,
         [](float t) { return Pair{t >= 1 ? 350 : 10 - 20 * t, 0}; }, {350, 0}, 1e-3f},
        {"RotateTo from several turns", [](Node* n) { n->setRotation(750); },
         [] { return engine::RotateTo::create(1.0f, 60); }, rotation,
         [](float t) { return Pair{t >= 1 ? 60 : 750 + 30 * t, 0}; }, {60, 0}, 1e-3f},
        {"RotateTo half a turn", [](Node* n) { n->setRotation(0); },
         [] { return engine::RotateTo::create(1.0f, -180); }, rotation,
         [](float t) { return Pair{-180 * t, 0}; }, {-180, 0}, 1e-3f},
        {"FadeTo", [](Node* n) { n->setOpacity(255); },
         [] { return engine::FadeTo::create(1.0f, 55); }, opacity,
         [](float t) { return Pair{std::round(255 - 200 * t), 0}; }, {55, 0}, 1.0f},
        {"FadeIn", [](Node* n) { n->setOpacity(0); },
         [] { return engine::FadeIn::create(0.5f); }, opacity,
         [](float t) { return Pair{std::round(255 * t), 0}; }, {255, 0}, 1.0f},
        {"FadeOut", [](Node* n) { n->setOpacity(200); },
         [] { return engine::FadeOut::create(0.5f); }, opacity,
         [](float t) { return Pair{std::round(200 - 200 * t), 0}; }, {0, 0}, 1.0f},
        {"TintTo", [](Node* n) { n->setColor(engine::Color3B(200, 0, 100)); },
         [] { return engine::TintTo::create(1.0f, 0, 128, 255); }, redBlue,
         [](float t) { return Pair{std::round(200 - 200 * t), std::round(100 + 155 * t)}; }, {0, 255}, 1.0f},
        {"TintBy", [](Node* n) { n->setColor(engine::Color3B(200, 0, 100)); },
         [] { return engine::TintBy::create(1.0f, -100, 0, 100); }, redBlue,
         [](float t) { return Pair{std::round(200 - 100 * t), std::round(100 + 100 * t)}; }, {100, 200}, 1.0f},
        {"JumpBy", [](Node* n) { n->setPosition(0, 0); },
         [] { return engine::JumpBy::create(1.0f, {100, 20}, 50, 2); }, position,
         [](float t) {
             // Phase within the current hop, from 0 to 1. Two hops share the duration, so t = 0.25
             // is the middle of the first one, and the node is on the ground at the end.
             const float hop = t >= 1 ? 0 : std::fmod(t * 2, 1.0f);
             // A straight drift plus a parabola. The factor 200 is four times the jump height of
             // 50, because hop * (1 - hop) peaks at 0.25. At t = 0.25 this gives y = 5 + 50 = 55.
             return Pair{100 * t, 20 * t + 200 * hop * (1 - hop)};
         },
         {100, 20}, 1e-3f},
        {"JumpTo", [](Node* n) { n->setPosition(10, 10); },
         [] { return engine::JumpTo::create(1.0f, {-10, 10}, 30, 1); }, position,
         [](float t) { return Pair{10 - 20 * t, 10 + 120 * t * (1 - t)}; }, {-10, 10}, 1e-3f},
        {"BezierBy", [](Node* n) { n->setPosition(5, 5); },
         [] { return engine::BezierBy::create(1.0f, {{0, 100}, {100, 100}, {100, 0}}); }, position,
         [](float t) { return Pair{5 + cubic(0, 100, 100, t), 5 + cubic(100, 100, 0, t)}; }, {105, 5}, 1e-3f},
        {"BezierTo", [](Node* n) { n->setPosition(10, 0); },
         [] { return engine::BezierTo::create(1.0f, {{10, 50}, {60, 50}, {60, 0}}); }, position,
         [](float t) { return Pair{10 + cubic(0, 50, 50, t), cubic(50, 50, 0, t)}; }, {60, 0}, 1e-3f},
        {"Blink", [](Node* n) { n->setVisible(true); },
         [] { return engine::Blink::create(1.0f, 2); }, visible,
         [](float t) { return Pair{t >= 1 || std::fmod(t, 0.5f) > 0.25f ? 1.0f : 0.0f, 0}; }, {1, 0}, 0.0f},
    };
    return table;
}

// The parameter is an index into cases(), and the node under test comes from the shared action
// fixture.
class PropertyActionTest : public actiontest::ActionTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(PropertyActionTest, FollowsItsLawEveryFrameAndEndsExactly)
{
    const Case& c = cases()[GetParam()];
    c.setup(node_);
    engine::ActionInterval* action = c.make();
    ASSERT_NE(action, nullptr);
    // The loop still reads the elapsed time after the frame in which the action finishes, when the
    // engine may have dropped its own references.
    action->retain();
    node_->runAction(action);
    const float dt = 0.05f;
    int frames = 0;
    bool sawMiddle = false;
    while (node_->getNumberOfRunningActions() > 0) {
        // Keeps an action that never finishes from hanging the run. The longest row lasts 2 s,
        // about 40 frames of 0.05 s, so the limit is far off.
        ASSERT_LT(++frames, 1000) << c.name;
        frame(dt);
        // Time comes from the action's own clock and not from the frame count, so it doesn't
        // matter whether the first frame advances it. The cap covers a last frame that overshoots
        // the duration.
        const float t = std::min(1.0f, action->getElapsed() / action->getDuration());
        // Without this check, an action that jumped straight to its end value would pass, because
        // only t = 1 would ever be compared.
        sawMiddle = sawMiddle || (t > 0.2f && t < 0.8f);
        const Pair want = c.expected(t);
        const Pair got = c.probe(node_);
        // These checks don't stop the test, so one run reports every frame that is off, with its
        // t.
        EXPECT_NEAR(got[0], want[0], c.tolerance + 1e-6f) << c.name << " at t=" << t;
        EXPECT_NEAR(got[1], want[1], c.tolerance + 1e-6f) << c.name << " at t=" << t;
    }
    EXPECT_TRUE(sawMiddle) << c.name;
    // Read again once the action is gone and compared without tolerance: the end value must be hit
    // exactly, not just approached.
    const Pair got = c.probe(node_);
    EXPECT_EQ(got[0], c.end[0]) << c.name;
    EXPECT_EQ(got[1], c.end[1]) << c.name;
    action->release();
}

// Registers one test per row, so a new row in the table is picked up without further changes.
INSTANTIATE_TEST_SUITE_P(Table, PropertyActionTest, ::testing::Range<size_t>(0, cases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             std::string name = cases()[info.param].name;
                             // Test names may hold only letters, digits and underscores, so
                             // "ScaleTo x/y" becomes "ScaleTo_x_y". Rows whose names differ only
                             // in punctuation would collide.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
