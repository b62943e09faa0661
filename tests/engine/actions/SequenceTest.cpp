/*
 * Runs sequences on the fixture's node, frame by frame, and checks when each part starts, updates,
 * stops or fires. Recorder parts and the calls made by noteCall write into one journal per test,
 * so the order of its entries is the order of events across parts. A Recorder that is read after
 * its sequence has ended is held by keep(), as it could otherwise be freed with the sequence. The
 * last test calls startWithTarget and update itself, so no action manager holds a reference there.
 */
#include "engine/actions/Sequence.h"

#include <gtest/gtest.h>

#include "ActionTestSupport.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/base/AutoreleasePool.h"

namespace {

using actiontest::ActionTest;
using actiontest::Recorder;
using engine::Sequence;

using SequenceTest = ActionTest;

// An instant action that writes `what` into the journal.
engine::CallFunc* noteCall(std::vector<std::string>* journal, const char* what)
{
    // Both pointers are copied into the call, so the journal and the text must outlive the action;
    // the tests pass string literals.
    return engine::CallFunc::create([journal, what] { journal->push_back(what); });
}

TEST_F(SequenceTest, EachPartGetsItsShareAndEndsWithExactlyOne)
{
    std::vector<std::string> journal;
    auto* a = keep(Recorder::create(1.0f, &journal, "a"));
    auto* b = keep(Recorder::create(2.0f, &journal, "b"));
    auto* seq = Sequence::createWithTwoActions(a, b);
    ASSERT_NE(seq, nullptr);
    EXPECT_FLOAT_EQ(seq->getDuration(), 3.0f);
    node_->runAction(seq);

    // Frames of 0.1 s: a sees tenths of its second, b tenths of its two seconds.
    std::vector<float> seenByA;
    while (node_->getNumberOfRunningActions() > 0) {
        frame(0.1f);
        if (a->starts == 1 && a->stops == 0) seenByA = a->updates;
        ASSERT_LT(journal.size(), 200u);
    }
    ASSERT_EQ(a->starts, 1);
    ASSERT_EQ(a->stops, 1);
    ASSERT_EQ(b->starts, 1);
    ASSERT_EQ(b->stops, 1);
    ASSERT_FALSE(a->updates.empty());
    ASSERT_FALSE(b->updates.empty());
    EXPECT_EQ(a->updates.back(), 1.0f);
    EXPECT_EQ(b->updates.back(), 1.0f);
    // Exactly one t = 1 each, times never go back, everything inside 0..1.
    for (const auto* r : {a, b}) {
        EXPECT_EQ(std::count(r->updates.begin(), r->updates.end(), 1.0f), 1);
        EXPECT_TRUE(std::is_sorted(r->updates.begin(), r->updates.end()));
        EXPECT_GE(r->updates.front(), 0.0f);
    }
    // b runs at half the rate of a: consecutive updates 0.05 apart.
    ASSERT_GE(b->updates.size(), 3u);
    EXPECT_NEAR(b->updates[2] - b->updates[1], 0.05f, 1e-4f);
    ASSERT_GE(a->updates.size(), 3u);
    EXPECT_NEAR(a->updates[2] - a->updates[1], 0.1f, 1e-4f);

    // a stops before b starts, and nothing of a happens after that.
    const auto aStop = std::find(journal.begin(), journal.end(), "a stop");
    const auto bStart = std::find(journal.begin(), journal.end(), "b start");
    ASSERT_NE(aStop, journal.end());
    EXPECT_EQ(aStop + 1, bStart);
}

TEST_F(SequenceTest, InstantPartsFireOnceInOrderWhenOneFrameJumpsPastThem)
{
    std::vector<std::string> journal;
    auto note = [&](const char* what) { return noteCall(&journal, what); };
    auto* tail = keep(Recorder::create(0.5f, &journal, "tail"));
    // Boundaries lie at 0, 1, 1, 2 and 2.5 s. The 1/60 s frame stays in the first delay, so the
    // 100 s frame must cross all the later ones at once, and tail gets a single update at 1.
    auto* seq = Sequence::create(note("first"), engine::DelayTime::create(1.0f), note("second"), note("third"),
                                 engine::DelayTime::create(1.0f), tail, note("last"));
    node_->runAction(seq);
    frame(1.0f / 60.0f);
    frame(100.0f);  // far past the end in one frame
    frame(1.0f / 60.0f);

    const std::vector<std::string> expected = {"first", "second", "third", "tail start", "tail update",
                                               "tail stop", "last"};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(tail->updates, std::vector<float>{1.0f});
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, InstantPartFiresAtItsBoundaryNotBefore)
{
    int calls = 0;
    auto* seq = Sequence::create(engine::DelayTime::create(1.0f),
                                 engine::CallFunc::create([&] { ++calls; }), engine::DelayTime::create(1.0f));
    node_->runAction(seq);
    // Nine frames reach 0.9 s and three more reach 1.2 s; both stay clear of the 1 s boundary, so
    // rounding of the 0.1 s steps cannot decide the result.
    advance(0.9f, 0.1f);
    EXPECT_EQ(calls, 0);
    advance(0.3f, 0.1f);
    EXPECT_EQ(calls, 1);
    runToEnd(0.1f);
    EXPECT_EQ(calls, 1);
}

TEST_F(SequenceTest, SameActionTwiceRunsTwiceOneAfterTheOther)
{
    auto* move = engine::MoveBy::create(0.5f, {10.0f, 0.0f});
    node_->runAction(Sequence::createWithTwoActions(move, move));
    advance(0.5f);
    // 30 frames complete the first move at x = 10; one more is 1/30 of the second, so x is about
    // 10.33. A final 20 needs the second run to start from where the first ended.
    frame(1.0f / 60.0f);
    EXPECT_GT(node_->getPosition().x, 9.0f);
    EXPECT_LT(node_->getPosition().x, 12.0f);
    runToEnd();
    EXPECT_FLOAT_EQ(node_->getPosition().x, 20.0f);
}

TEST_F(SequenceTest, NullPartsAreSkippedAndEmptySequenceFinishes)
{
    int calls = 0;
    auto* seq = Sequence::create({nullptr, engine::CallFunc::create([&] { ++calls; }), nullptr});
    ASSERT_NE(seq, nullptr);
    EXPECT_EQ(seq->getActions().size(), 1u);
    node_->runAction(seq);
    runToEnd();
    EXPECT_EQ(calls, 1);

    node_->runAction(Sequence::create(std::vector<engine::FiniteTimeAction*>{}));
    // runToEnd gives up after 100000 frames, so a sequence that never finished would fail here
    // instead of hanging.
    EXPECT_LE(runToEnd(), 2);
}

TEST_F(SequenceTest, StoppedMidwayStopsOnlyTheRunningPart)
{
    std::vector<std::string> journal;
    auto* a = keep(Recorder::create(1.0f, &journal, "a"));
    auto* b = keep(Recorder::create(1.0f, &journal, "b"));
    auto* seq = Sequence::createWithTwoActions(a, b);
    node_->runAction(seq);
    // 15 of 20 frames: a has ended and b is halfway.
    advance(1.5f, 0.1f);
    ASSERT_EQ(b->starts, 1);
    node_->stopAction(seq);
    // a was stopped when its own time ended; stopping the sequence must not stop it a second time.
    EXPECT_EQ(a->stops, 1);
    EXPECT_EQ(b->stops, 1);
    const size_t entries = journal.size();
    advance(1.0f, 0.1f);
    EXPECT_EQ(journal.size(), entries);
}

TEST_F(SequenceTest, NestedSequencesKeepTheirBoundaries)
{
    std::vector<std::string> journal;
    auto note = [&](const char* what) { return noteCall(&journal, what); };
    auto* inner = Sequence::create(engine::DelayTime::create(0.5f), note("inner"));
    // inner ends at 0.5 s, where outer's own note also lies, so both fire between 0.4 and 0.6 s,
    // inner first. The clone runs from 1.0 to 1.5 s and adds the last entry.
    auto* outer = Sequence::create(inner, note("outer"), engine::DelayTime::create(0.5f), inner->clone());
    node_->runAction(outer);
    advance(0.4f, 0.1f);
    EXPECT_TRUE(journal.empty());
    advance(0.2f, 0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"inner", "outer"}));
    runToEnd(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"inner", "outer", "inner"}));
}

// Driven by its owner outside the action manager, a sequence whose first part drops the
// owner's reference (the last one) finishes the update it is in: the next part starts and
// is updated, and only then is the sequence freed.
TEST_F(SequenceTest, APartThatDropsTheLastReferenceLetsTheUpdateFinish)
{
    std::vector<std::string> journal;
    Sequence* seq = nullptr;
    // seq is captured by reference: it is still null while the parts are made and is read only
    // when the call fires.
    seq = Sequence::createWithTwoActions(engine::CallFunc::create([&] {
                                             journal.push_back("release");
                                             seq->release();
                                         }),
                                         Recorder::create(1.0f, &journal, "b"));
    ASSERT_NE(seq, nullptr);
    seq->retain();
    engine::AutoreleasePool::getInstance()->clear();  // the owner's reference is the only one
    seq->startWithTarget(node_);
    // The call takes no time, so this one update fires it, then starts b and updates it at 0.5. b
    // is not stopped, and seq must not be used afterwards.
    seq->update(0.5f);
    EXPECT_EQ(journal, (std::vector<std::string>{"release", "b start", "b update"}));
}

}  // namespace
