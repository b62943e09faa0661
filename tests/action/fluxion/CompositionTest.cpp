// Sequences and parallels of builder values: what goes into their lists, and how the
// engine runs what they convert to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ActionFixture.h"
#include "action/CallInterval.h"
#include "action/SlideIn.h"
#include "action/fluxion/Fluxion.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"

namespace {

using namespace action::fluxion;
using engine::Vec2;

// Builds sequences with >> and parallels with &, looks at the parts they collect, then runs the
// result on a node. Most parts are callbacks that write a word to the fixture's journal, so the
// journal shows what ran and in which order. The tests pin down three rules: null parts are
// dropped, a chain stays one flat list, and a finished composite put inside another counts as a
// single part.
class CompositionTest : public actiontest::ActionFixture {
protected:
    Action<engine::CallFunc> noteValue(const std::string& what)
    {
        return Action<engine::CallFunc>::wrap(note(what));
    }
};

TEST_F(CompositionTest, PartsThatConvertToNullAreLeftOutAndTheRestKeepTheirOrder)
{
    // Three kinds of null go in: a repeat of nothing, a wrapped null and an ease around a null. Of
    // the six parts only a, b and c remain.
    auto sequence = noteValue("a") >> Repeat(nullptr, 2) >> noteValue("b")
                    >> ActionInterval<action::SlideIn>::wrap(nullptr)
                    >> Ease<engine::EaseBounceOut>(static_cast<engine::ActionInterval*>(nullptr))
                    >> noteValue("c");
    EXPECT_EQ(sequence.parts().size(), 3u);
    // Here the null is the left operand, so the list has to begin with the right one.
    auto parallel = ActionInterval<action::SlideIn>::wrap(nullptr) & noteValue("p");
    EXPECT_EQ(parallel.parts().size(), 1u);

    node_->runAction(sequence);
    runToEnd(node_);
    EXPECT_EQ(journal_, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(CompositionTest, NullEngineActionsAreSkipped)
{
    // A custom action without a reverse gives null, as a caller might pass it.
    ActionInterval<action::CallInterval> call(0.1f, [](float) {});
    // Null comes from a real call here, typed as an engine pointer, rather than from a literal.
    engine::FiniteTimeAction* noReverse = call.get()->reverse();
    ASSERT_EQ(noReverse, nullptr);

    // Covers the constructor and the appending operator in turn, since raw engine pointers can
    // enter by either.
    SequentialAction sequence(noReverse, noteValue("a"));
    sequence >>= noReverse;
    sequence >>= static_cast<engine::FiniteTimeAction*>(nullptr);
    sequence >>= note("b");
    EXPECT_EQ(sequence.parts().size(), 2u);

    ParallelAction parallel(noteValue("x"), noReverse);
    parallel &= nullptr;
    EXPECT_EQ(parallel.parts().size(), 1u);

    node_->runAction(sequence);
    runToEnd(node_);
    EXPECT_EQ(journal_, (std::vector<std::string>{"a", "b"}));
}

TEST_F(CompositionTest, TheSameValueAddedTwiceRunsTwiceInARow)
{
    ActionInterval<engine::MoveBy> move(0.5f, Vec2(10.0f, 0.0f));
    // The cast to int cuts off decimals, so the first move must have arrived in full: 9.99 would
    // be noted as "9".
    auto sequence = move >> Action<engine::CallFunc>([this] { journal_.push_back(std::to_string(int(node_->getPositionX()))); })
                    >> move;
    ASSERT_EQ(sequence.parts().size(), 3u);
    // Both entries are the same action object, not copies. It works because the sequence finishes
    // the first run before it starts the second.
    EXPECT_EQ(sequence.parts()[0], sequence.parts()[2]);

    node_->runAction(sequence);
    runToEnd(node_);
    EXPECT_EQ(journal_, (std::vector<std::string>{"10"}));
    EXPECT_FLOAT_EQ(node_->getPositionX(), 20.0f);
}

TEST_F(CompositionTest, AppendingKeepsOneFlatList)
{
    auto sequence = noteValue("a") >> noteValue("b") >> noteValue("c");
    ASSERT_EQ(sequence.parts().size(), 3u);
    sequence >>= noteValue("d");
    // std::move makes the left side a temporary, so e is appended to the list; without it the
    // named sequence would be nested as one part.
    sequence = std::move(sequence) >> noteValue("e");
    ASSERT_EQ(sequence.parts().size(), 5u);
    for (engine::FiniteTimeAction* part : sequence.parts())
        EXPECT_EQ(dynamic_cast<engine::Sequence*>(part), nullptr);
    engine::Sequence* converted = sequence.toSequence();
    ASSERT_NE(converted, nullptr);
    // Compares pointers, so the engine's sequence has to hold the very same actions in the same
    // order.
    EXPECT_EQ(converted->getActions(), sequence.parts());

    // A named sequence on the left of >> is a part like any other: it nests.
    auto outer = sequence >> noteValue("f");
    // Two parts: the nested sequence of five, and f.
    ASSERT_EQ(outer.parts().size(), 2u);
    EXPECT_NE(dynamic_cast<engine::Sequence*>(outer.parts()[0]), nullptr);

    auto parallel = noteValue("x") & noteValue("y") & noteValue("z");
    parallel &= noteValue("w");
    EXPECT_EQ(parallel.parts().size(), 4u);

    node_->runAction(outer);
    runToEnd(node_);
    EXPECT_EQ(journal_, (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
}

TEST_F(CompositionTest, ASequenceInsideAParallelRunsAsOneAction)
{
    // >> binds tighter than &: the two moves run in turn while the scale runs throughout.
    auto parallel = ActionInterval<engine::MoveBy>(0.5f, Vec2(10.0f, 0.0f))
                    >> ActionInterval<engine::MoveBy>(0.5f, Vec2(0.0f, 10.0f))
                    & ActionInterval<engine::ScaleTo>(1.0f, 2.0f);
    ASSERT_EQ(parallel.parts().size(), 2u);
    EXPECT_NE(dynamic_cast<engine::Sequence*>(parallel.parts()[0]), nullptr);

    node_->runAction(parallel);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    // Half a second in, the first move is done, the second has not begun, and the scale is half
    // way from 1 to 2.
    step(30);
    EXPECT_NEAR(node_->getPositionX(), 10.0f, 1e-3f);
    EXPECT_NEAR(node_->getPositionY(), 0.0f, 1e-3f);
    EXPECT_NEAR(node_->getScaleX(), 1.5f, 1e-3f);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    const int frames = runToEnd(node_);
    // Thirty frames are left of the second, plus one for rounding. A scale that waited for the
    // moves would need far more.
    EXPECT_LE(frames, 31);
    EXPECT_FLOAT_EQ(node_->getPositionY(), 10.0f);
    EXPECT_FLOAT_EQ(node_->getScaleX(), 2.0f);
}

TEST_F(CompositionTest, AParallelInsideASequenceRunsAsOneAction)
{
    // The parentheses are needed: >> binds tighter than &, so without them the callback would
    // follow the scale alone, inside the parallel.
    auto sequence = (ActionInterval<engine::MoveBy>(0.5f, Vec2(10.0f, 0.0f)) & ActionInterval<engine::ScaleTo>(1.0f, 2.0f))
                    >> Action<engine::CallFunc>([this] { journal_.push_back(std::to_string(node_->getScaleX())); });
    ASSERT_EQ(sequence.parts().size(), 2u);
    EXPECT_NE(dynamic_cast<engine::Spawn*>(sequence.parts()[0]), nullptr);

    node_->runAction(sequence);
    // 0.75 seconds is past the move's end at 0.5 but before the scale's end at 1.
    step(45);
    EXPECT_TRUE(journal_.empty());  // the parallel lasts as long as its longest part
    runToEnd(node_);
    // The callback noted the scale it saw, so this also shows that the scale had fully arrived by
    // then.
    EXPECT_EQ(journal_, (std::vector<std::string>{std::to_string(2.0f)}));
}

TEST_F(CompositionTest, RepeatForeverInASequenceBlocksThePartsAfterIt)
{
    RepeatForever forever(ActionInterval<engine::DelayTime>(0.1f));
    ASSERT_NE(forever.get(), nullptr);
    // The largest 32-bit unsigned value, 2^32 - 1, is what stands for endless here.
    EXPECT_EQ(forever.get()->getTimes(), 4294967295u);

    node_->runAction(forever >> noteValue("after"));
    engine().advance(5.0f);
    EXPECT_TRUE(journal_.empty());
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    // Five seconds hold 50 delays of 0.1; one is allowed to be missing through rounding. The count
    // can be read here because the sequence runs the very action that forever holds.
    EXPECT_GE(forever.get()->getCompletedRepetitions(), 49u);
}

}  // namespace
