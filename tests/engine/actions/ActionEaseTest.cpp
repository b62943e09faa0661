/*
 * Checks the easing curves as plain functions first, at fixed points and by symmetry, and then the
 * ease actions that pass those curves on to an inner action. The action tests take the tween
 * functions as their expected values, so a wrong curve shows in the first two tests rather than in
 * them. They step the clock frame by frame and read either the position of node_ or the updates
 * noted by a Recorder.
 */
#include "engine/actions/ActionEase.h"

#include <gtest/gtest.h>

#include <functional>

#include "ActionTestSupport.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/TweenFunction.h"

namespace {

using actiontest::ActionTest;
using actiontest::Recorder;
namespace tween = engine::tween;

// Expected values are worked out by hand from each formula, so they do not depend on the code
// under test.
TEST(TweenFunction, KnownValues)
{
    struct Sample {
        const char* name;
        float value;
        float expected;
    };
    // For example bounceOut(0.2) lies on the first arc, 7.5625 * 0.04 = 0.3025, and bounceOut(0.8)
    // on a later one, about 0.0025 + 0.9375 = 0.94. powerInOut(0.25, 3) is half of 0.5 cubed,
    // 0.0625. For elasticOut the point 0.3 is chosen so that the sine is -1, which leaves 1 - 1/8
    // = 0.875.
    const Sample samples[] = {
        {"bounceOut(0.5)", tween::bounceOut(0.5f), 0.765625f},
        {"bounceOut(0.2)", tween::bounceOut(0.2f), 7.5625f * 0.04f},
        {"bounceOut(0.8)", tween::bounceOut(0.8f), 7.5625f * (0.8f - 2.25f / 2.75f) * (0.8f - 2.25f / 2.75f) + 0.9375f},
        {"bounceOut(1)", tween::bounceOut(1.0f), 1.0f},
        {"bounceIn(0.5)", tween::bounceIn(0.5f), 1.0f - 0.765625f},
        {"powerIn(0.5, 2)", tween::powerIn(0.5f, 2.0f), 0.25f},
        {"powerOut(0.5, 2)", tween::powerOut(0.5f, 2.0f), 0.75f},
        {"powerInOut(0.25, 3)", tween::powerInOut(0.25f, 3.0f), 0.0625f},
        {"powerInOut(0.5, 3)", tween::powerInOut(0.5f, 3.0f), 0.5f},
        {"sineIn(0.5)", tween::sineIn(0.5f), 1.0f - std::sqrt(0.5f)},
        {"sineOut(0.5)", tween::sineOut(0.5f), std::sqrt(0.5f)},
        {"sineInOut(0.5)", tween::sineInOut(0.5f), 0.5f},
        {"backIn(0.5)", tween::backIn(0.5f), 0.25f * (2.70158f * 0.5f - 1.70158f)},
        {"elasticOut(0.3)", tween::elasticOut(0.3f, 0.3f), 1.0f - std::pow(2.0f, -3.0f)},
    };
    for (const Sample& s : samples) EXPECT_NEAR(s.value, s.expected, 1e-5f) << s.name;

    // Overshoot where the curve is meant to: back-out beyond 1, back-in below 0.
    EXPECT_GT(tween::backOut(0.6f), 1.0f);
    // At 0.3 the value is 0.09 * (2.70158 * 0.3 - 1.70158), about -0.08. Clamping the curve to the
    // range 0 to 1 would break both checks.
    EXPECT_LT(tween::backIn(0.3f), 0.0f);
}

TEST(TweenFunction, OutIsInMirroredAndAllMeetTheEnds)
{
    using Curve = std::function<float(float)>;
    struct Family {
        const char* name;
        // std::function holds plain functions and lambdas alike; the lambdas fix the exponent or
        // period, so every curve takes just the time.
        Curve in, out, inOut;
    };
    const Family families[] = {
        {"power", [](float t) { return tween::powerIn(t, 2.5f); }, [](float t) { return tween::powerOut(t, 2.5f); },
         [](float t) { return tween::powerInOut(t, 2.5f); }},
        {"sine", tween::sineIn, tween::sineOut, tween::sineInOut},
        {"bounce", tween::bounceIn, tween::bounceOut, tween::bounceInOut},
        {"back", tween::backIn, tween::backOut, tween::backInOut},
        {"elastic", [](float t) { return tween::elasticIn(t, 0.3f); },
         [](float t) { return tween::elasticOut(t, 0.3f); }, [](float t) { return tween::elasticInOut(t, 0.3f); }},
    };
    for (const Family& f : families) {
        for (const Curve* c : {&f.in, &f.out, &f.inOut}) {
            EXPECT_NEAR((*c)(0.0f), 0.0f, 1e-6f) << f.name;
            EXPECT_NEAR((*c)(1.0f), 1.0f, 1e-6f) << f.name;
        }
        // Ten samples, 0.05 to 0.95, which miss the ends checked above and the middle, where the
        // symmetry of inOut holds too easily.
        for (float t = 0.05f; t < 1.0f; t += 0.1f) {
            // Out is in turned by half a circle about (0.5, 0.5). With a square, out(0.25) would
            // be 1 - 0.75 * 0.75 = 0.4375.
            EXPECT_NEAR(f.out(t), 1.0f - f.in(1.0f - t), 2e-5f) << f.name << " t=" << t;
            // In-out has to map onto itself under the same turn, so its two halves must match.
            EXPECT_NEAR(f.inOut(t), 1.0f - f.inOut(1.0f - t), 2e-5f) << f.name << " t=" << t;
        }
    }
}

using ActionEaseTest = ActionTest;

TEST_F(ActionEaseTest, BounceOutMoveFollowsTheCurveAndLandsExactly)
{
    node_->setPosition(0.0f, 300.0f);
    auto* move = engine::MoveBy::create(1.0f, {0.0f, -90.0f});
    // The loop still reads the ease after the frame that ends it, when the node no longer runs it,
    // hence keep().
    auto* ease = keep(engine::EaseBounceOut::create(move));
    ASSERT_NE(ease, nullptr);
    EXPECT_FLOAT_EQ(ease->getDuration(), 1.0f);
    node_->runAction(ease);
    while (node_->getNumberOfRunningActions() > 0) {
        frame(0.1f);
        // The last frame can carry the elapsed time past the duration, and the curve is meant for
        // times up to 1.
        const float t = std::min(1.0f, ease->getElapsed());
        EXPECT_NEAR(node_->getPosition().y, 300.0f - 90.0f * tween::bounceOut(t), 1e-3f) << "t=" << t;
    }
    // Compared exactly, unlike the steps on the way: 300 - 90 has to be reached without rounding
    // left over.
    EXPECT_EQ(node_->getPosition().y, 210.0f);
}

TEST_F(ActionEaseTest, InnerSeesExactEndsAndEveryRateEaseAtSamplePoints)
{
    struct Case {
        const char* name;
        // Returns the base type, so that eases with different create() arguments fit in one table;
        // curve is the rate each should hand to the inner action.
        std::function<engine::ActionEase*(engine::ActionInterval*)> wrap;
        std::function<float(float)> curve;
    };
    const Case cases[] = {
        {"EaseIn", [](auto* a) { return engine::EaseIn::create(a, 2.0f); }, [](float t) { return t * t; }},
        {"EaseOut", [](auto* a) { return engine::EaseOut::create(a, 3.0f); },
         [](float t) { return 1 - (1 - t) * (1 - t) * (1 - t); }},
        {"EaseInOut", [](auto* a) { return engine::EaseInOut::create(a, 2.0f); },
         [](float t) { return tween::powerInOut(t, 2.0f); }},
        {"EaseSineInOut", [](auto* a) { return engine::EaseSineInOut::create(a); }, tween::sineInOut},
        {"EaseBackOut", [](auto* a) { return engine::EaseBackOut::create(a); }, tween::backOut},
        {"EaseElasticOut", [](auto* a) { return engine::EaseElasticOut::create(a); },
         [](float t) { return tween::elasticOut(t, 0.3f); }},
    };
    for (const Case& c : cases) {
        std::vector<std::string> journal;
        // Kept because its updates and stops are read after the ease has finished.
        auto* inner = keep(Recorder::create(1.0f, &journal, "inner"));
        engine::ActionEase* ease = keep(c.wrap(inner));
        ASSERT_NE(ease, nullptr) << c.name;
        node_->runAction(ease);
        runToEnd(0.25f);
        // The loop below reaches back to the fourth update from the end; with fewer, the unsigned
        // index would wrap round.
        ASSERT_GE(inner->updates.size(), 4u) << c.name;
        // Exactly 1, even for curves whose formula may land a rounding error away from it.
        EXPECT_EQ(inner->updates.back(), 1.0f) << c.name;
        // Time of the k-th from last update: 1 - 0.25 k.
        for (size_t k = 1; k <= 3; ++k) {
            const float t = 1.0f - 0.25f * k;
            // Counting from the end gives times 0.75, 0.5 and 0.25, whatever updates came before
            // them. EaseIn with rate 2 should show 0.5625, 0.25 and 0.0625.
            EXPECT_NEAR(inner->updates[inner->updates.size() - 1 - k], c.curve(t), 1e-5f) << c.name << " t=" << t;
        }
        EXPECT_EQ(inner->stops, 1) << c.name;
    }
}

// There is no duration to take over without an inner action, so create() gives null, with or
// without a rate argument.
TEST_F(ActionEaseTest, NullInnerGivesNull)
{
    EXPECT_EQ(engine::EaseBounceOut::create(nullptr), nullptr);
    EXPECT_EQ(engine::EaseIn::create(nullptr, 2.0f), nullptr);
}

}  // namespace
