/*
 * Checks that repeating an action gives the right number of passes, whatever the frame length. The
 * tests wrap either a move with a counted call or a journalling Recorder, drive the fixture's node
 * frame by frame, and then compare counts, position and the order of starts and stops. Finite
 * repeats come first, including huge, zero and null input, followed by endless ones.
 */
#include "engine/actions/Repeat.h"

#include <gtest/gtest.h>

#include <climits>

#include "ActionTestSupport.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"

namespace {

using actiontest::ActionTest;
using actiontest::Recorder;
using engine::Repeat;

using RepeatTest = ActionTest;

// A half-second step right followed by a counted call.
engine::Sequence* stepAndCount(int* calls)
{
    // The call comes after the move, so the counter goes up only when a pass is complete. The
    // caller's int must outlive the last step of the action.
    return engine::Sequence::createWithTwoActions(engine::MoveBy::create(0.5f, {10.0f, 0.0f}),
                                                  engine::CallFunc::create([calls] { ++*calls; }));
}

TEST_F(RepeatTest, RunsTheCountAndEveryRepetitionEndsWithOne)
{
    struct Case {
        unsigned times;
        float dt;  // frame length; 0.7 s jumps past a repetition now and then
    };
    // With 0.7 s frames and 0.5 s passes, elapsed times of 0.7, 1.4 and 2.1 s mean 1, 2 and 4
    // finished passes, so one frame has to complete two.
    for (const Case c : {Case{1, 0.1f}, Case{3, 0.1f}, Case{4, 0.7f}, Case{5, 1.0f / 60.0f}}) {
        SCOPED_TRACE(testing::Message() << c.times << " times, dt " << c.dt);
        // All rounds share one node and the move is relative, so x would otherwise carry over.
        node_->setPosition(0.0f, 0.0f);
        int calls = 0;
        auto* repeat = Repeat::create(stepAndCount(&calls), c.times);
        ASSERT_NE(repeat, nullptr);
        EXPECT_FLOAT_EQ(repeat->getDuration(), 0.5f * c.times);
        node_->runAction(repeat);
        runToEnd(c.dt);
        EXPECT_EQ(calls, static_cast<int>(c.times));
        EXPECT_NEAR(node_->getPosition().x, 10.0f * c.times, 1e-3f);
    }
}

TEST_F(RepeatTest, InnerActionIsRestartedForEachRepetition)
{
    std::vector<std::string> journal;
    auto* inner = keep(Recorder::create(0.25f, &journal, "r"));
    node_->runAction(Repeat::create(inner, 3));
    frame(0.0f);
    frame(2.0f);  // every repetition inside one frame
    EXPECT_EQ(inner->starts, 3);
    EXPECT_EQ(inner->stops, 3);
    // The extra update in the first pass comes from the zero-length frame. After that, each pass
    // gets one closing update and its stop before the next start.
    const std::vector<std::string> expected = {"r start", "r update", "r update", "r stop", "r start", "r update",
                                               "r stop", "r start", "r update", "r stop"};
    EXPECT_EQ(journal, expected);
}

TEST_F(RepeatTest, LargestCountKeepsRunningWithoutOverflow)
{
    int calls = 0;
    auto* repeat = Repeat::create(stepAndCount(&calls), UINT_MAX);
    ASSERT_NE(repeat, nullptr);
    // Half a second times 4294967295 is about 2.147e9 s.
    EXPECT_GT(repeat->getDuration(), 2.0e9f);
    node_->runAction(repeat);
    advance(10.0f, 0.1f);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    EXPECT_GE(calls, 19);
    // Ten seconds hold 20 passes, or 19 if the first frame adds no time. The position is then 200
    // or 198, and the tolerance around 199 admits both.
    EXPECT_LE(calls, 20);
    // 10 points per half second, wherever the first frame is counted from.
    EXPECT_NEAR(node_->getPosition().x, 199.0f, 1.01f);
}

TEST_F(RepeatTest, LargestCountInsideSequenceBlocksWhatFollows)
{
    int calls = 0;
    bool after = false;
    auto* seq = engine::Sequence::createWithTwoActions(Repeat::create(stepAndCount(&calls), UINT_MAX),
                                                       engine::CallFunc::create([&] { after = true; }));
    node_->runAction(seq);
    advance(5.0f, 0.25f);
    // Five seconds hold ten passes, or nine if the first 0.25 s frame doesn't count.
    EXPECT_GE(calls, 9);
    EXPECT_FALSE(after);
}

TEST_F(RepeatTest, InstantInnerRunsAllRepetitionsAtOnce)
{
    int calls = 0;
    node_->runAction(Repeat::create(engine::CallFunc::create([&] { ++calls; }), 7));
    frame(1.0f / 60.0f);
    EXPECT_EQ(calls, 7);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(RepeatTest, InstantInnerWithHugeCountIsCutInsteadOfFreezing)
{
    int calls = 0;
    node_->runAction(Repeat::create(engine::CallFunc::create([&] { ++calls; }), UINT_MAX));
    frame(1.0f / 60.0f);
    // The count is cut at the limit and the action ends in that same frame; the rest is not
    // carried into later frames.
    EXPECT_EQ(calls, static_cast<int>(Repeat::kMaxInstantRepetitions));
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(RepeatTest, ZeroTimesDoesNothing)
{
    int calls = 0;
    node_->runAction(Repeat::create(stepAndCount(&calls), 0));
    runToEnd();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(node_->getPosition().x, 0.0f);
}

TEST_F(RepeatTest, NullActionGivesNull) { EXPECT_EQ(Repeat::create(nullptr, 3), nullptr); }

TEST_F(RepeatTest, RepeatForeverCarriesLeftoverTimeIntoTheNextPass)
{
    std::vector<std::string> journal;
    auto* inner = keep(Recorder::create(1.0f, &journal, "r"));
    auto* forever = keep(engine::RepeatForever::create(inner));
    node_->runAction(forever);
    // This makes 33 frames, or 9.9 s, which puts the tenth pass in progress. If leftover time were
    // dropped, each pass would take four frames and only nine would have started.
    advance(10.0f, 0.3f);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    EXPECT_FALSE(forever->isDone());
    // About ten passes (depending on whether the first frame counts), each stopped before
    // the next starts; the pass in progress is 0.0 .. 0.3 s along plus a frame.
    EXPECT_GE(inner->starts, 10);
    EXPECT_LE(inner->starts, 11);
    // Only the pass in progress has not been stopped yet.
    EXPECT_EQ(inner->stops, inner->starts - 1);
    ASSERT_FALSE(inner->updates.empty());
    EXPECT_LT(inner->updates.back(), 1.0f);

    node_->stopAction(forever);
    // Stopping the outer action must also stop the inner one, which evens out the two counts.
    EXPECT_EQ(inner->stops, inner->starts);
}

TEST_F(RepeatTest, RepeatForeverOfInstantActionRunsOncePerFrame)
{
    int calls = 0;
    // This inner action takes no time, so no amount of frame time could use it up; one pass per
    // frame keeps the loop finite.
    auto* inner = engine::Sequence::create(engine::CallFunc::create([&] { ++calls; }));
    node_->runAction(engine::RepeatForever::create(inner));
    for (int i = 0; i < 5; ++i) frame(1.0f / 60.0f);
    EXPECT_EQ(calls, 5);
}

}  // namespace
