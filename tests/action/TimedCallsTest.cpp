// RepeatWith and CallInterval: functions called as time passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ActionFixture.h"
#include "action/CallInterval.h"
#include "action/RepeatWith.h"

namespace {

using TimedCallsTest = actiontest::ActionFixture;

// Records the calls that timed actions make and checks their number, order and moment. RepeatWith
// splits its duration into n shares and calls with k once t has passed k / n, at most once a
// frame; CallInterval passes on the time of every frame. Both tests collect into a local vector
// that the callback captures by reference, so the action must finish while that vector is alive.
struct Call {
    float t;
    unsigned k;
};

TEST_F(TimedCallsTest, RepeatWithCallsAtMostNTimesOnTheFirstFramePastEachShare)
{
    struct Case {
        const char* name;
        float frame;
        unsigned n;
        std::vector<unsigned> ks;
        bool onTime;  // each call on the first frame past k / n
    };
    // With frames of 0.6 the times are 0.6 and then 1: the first frame calls k = 0, the second k =
    // 1, and the action ends before 2 and 3 get a turn.
    const std::vector<Case> cases = {
        {"quarters", 1.0f / 60.0f, 4, {0, 1, 2, 3}, true},
        // Long frames pass several shares at once, but a frame makes one call at most.
        {"long frames", 0.6f, 4, {0, 1}, false},
        {"none", 1.0f / 60.0f, 0, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Call> calls;
        engine::Node* node = addNode(engine::Vec2());
        node->runAction(action::RepeatWith::create(1.0f, c.n, [&](float t, unsigned k) { calls.push_back({t, k}); }));
        // The bound keeps an action that never ends from hanging the test.
        for (int i = 0; node->getNumberOfRunningActions() > 0 && i < 1000; ++i) {
            const std::size_t before = calls.size();
            frame(c.frame);
            EXPECT_LE(calls.size(), before + 1);
        }
        std::vector<unsigned> ks;
        for (const Call& call : calls) ks.push_back(call.k);
        EXPECT_EQ(ks, c.ks);
        for (const Call& call : calls) {
            EXPECT_GT(call.t, float(call.k) / float(c.n));
            if (c.onTime) {
                // The action lasts one second, so a frame's length is also its step in t. The
                // frame before the call must not have been past k / n yet.
                EXPECT_LE(call.t - c.frame, float(call.k) / float(c.n) + 1e-4f);
            }
        }
    }
}

TEST_F(TimedCallsTest, CallIntervalSeesEveryFramesTimeUpToOne)
{
    std::vector<float> seen;
    node_->runAction(action::CallInterval::create(0.25f, [&](float t) { seen.push_back(t); }));
    runToEnd(node_);
    // A quarter second at 60 frames a second is 15 frames.
    ASSERT_GE(seen.size(), 15u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GT(seen.front(), 0.0f);
    EXPECT_EQ(seen.back(), 1.0f);
}

}  // namespace
