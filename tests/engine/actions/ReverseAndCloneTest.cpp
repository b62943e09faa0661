// Every action that has a reverse brings the node back to where it started when the
// reverse follows it; every clone does on a fresh node what the original does.
#include <gtest/gtest.h>

#include <functional>

#include "ActionTestSupport.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/BezierBy.h"
#include "engine/actions/Blink.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Place.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TintTo.h"
#include "engine/actions/ToggleVisibility.h"

namespace {

using engine::FiniteTimeAction;
using engine::Node;

// Everything an action here may change, for comparing two nodes or two moments.
struct State {
    float x, y, sx, sy, rotation;
    int opacity, r, g, b;
    bool visible;
};

// The values are copied out of the node, so a snapshot taken before a run stays as it was while
// the node changes.
State stateOf(Node* n)
{
    // The braces fill State by position, so this list has to follow the order of the fields.
    // Swapping two of the same type, such as opacity and red, would still compile and mislabel the
    // failure.
    return {n->getPosition().x, n->getPosition().y, n->getScaleX(), n->getScaleY(), n->getRotation(),
            n->getOpacity(), n->getColor().r, n->getColor().g, n->getColor().b, n->isVisible()};
}

// Floats get a small tolerance because many frame steps, there and back, add up rounding; the
// whole numbers and the visibility have to match exactly. The name tells which table row failed.
void expectSame(const State& a, const State& b, const char* name)
{
    EXPECT_NEAR(a.x, b.x, 1e-3f) << name;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << name;
    EXPECT_NEAR(a.sx, b.sx, 1e-4f) << name;
    EXPECT_NEAR(a.sy, b.sy, 1e-4f) << name;
    EXPECT_NEAR(a.rotation, b.rotation, 1e-3f) << name;
    EXPECT_EQ(a.opacity, b.opacity) << name;
    EXPECT_EQ(a.r, b.r) << name;
    EXPECT_EQ(a.g, b.g) << name;
    EXPECT_EQ(a.b, b.b) << name;
    EXPECT_EQ(a.visible, b.visible) << name;
}

// The start differs from the usual defaults, so an action that returns to position 0 or scale 1
// instead of to its start is caught. The colour leaves room for the tints below: TintBy(50, -100,
// 55) takes (100, 150, 200) to (150, 50, 255), and the Spawn's -100 takes red to exactly 0. Past 0
// or 255 a channel could not hold the value needed to come back.
void prepare(Node* n)
{
    n->setPosition(40.0f, 30.0f);
    n->setScale(1.5f, 0.75f);
    n->setRotation(20.0f);
    n->setOpacity(128);
    n->setColor(engine::Color3B(100, 150, 200));
    n->setVisible(true);
}

// Holds a factory rather than an action, so the engine objects come into being only when a test
// calls make, and two tests can share one table.
struct Case {
    const char* name;
    std::function<FiniteTimeAction*()> make;
};

// Both the reverse test and the clone test walk this table. A row added here must therefore have a
// reverse of equal duration that restores the state set by prepare.
const std::vector<Case> reversible = {
    {"MoveBy", [] { return engine::MoveBy::create(0.5f, {25, -15}); }},
    {"ScaleBy", [] { return engine::ScaleBy::create(0.5f, 2.0f, 0.5f); }},
    {"RotateBy", [] { return engine::RotateBy::create(0.5f, -135); }},
    {"JumpBy", [] { return engine::JumpBy::create(0.5f, {30, 10}, 20, 3); }},
    {"BezierBy", [] { return engine::BezierBy::create(0.5f, {{10, 40}, {30, 40}, {40, 0}}); }},
    {"TintBy", [] { return engine::TintBy::create(0.5f, 50, -100, 55); }},
    {"DelayTime", [] { return engine::DelayTime::create(0.3f); }},
    {"Hide", [] { return engine::Hide::create(); }},
    {"ToggleVisibility", [] { return engine::ToggleVisibility::create(); }},
    {"Blink", [] { return engine::Blink::create(0.5f, 3); }},
    {"Sequence", [] {
         // An instant Hide sits between timed parts, 0.3 + 0 + 0.2 + 0.1 = 0.6 s in total, so the
         // reverse has to cross a part without length too.
         return engine::Sequence::create(engine::MoveBy::create(0.3f, {10, 0}), engine::Hide::create(),
                                         engine::RotateBy::create(0.2f, 30), engine::ScaleBy::create(0.1f, 2.0f));
     }},
    {"Spawn", [] {
         // The parts last 0.7, 0.2 and 0.4 s, so they end at different moments and the reverse has
         // to line them up again.
         return engine::Spawn::create(engine::MoveBy::create(0.7f, {0, 50}), engine::RotateBy::create(0.2f, 90),
                                      engine::TintBy::create(0.4f, -100, 0, 0));
     }},
    {"Repeat", [] { return engine::Repeat::create(engine::MoveBy::create(0.2f, {5, 5}), 4); }},
    {"EaseBounceOut", [] { return engine::EaseBounceOut::create(engine::MoveBy::create(0.5f, {0, -90})); }},
    {"EaseIn", [] { return engine::EaseIn::create(engine::RotateBy::create(0.5f, 90), 3.0f); }},
    {"EaseBackOut", [] { return engine::EaseBackOut::create(engine::ScaleBy::create(0.5f, 3.0f)); }},
    {"EaseElasticOut", [] { return engine::EaseElasticOut::create(engine::MoveBy::create(0.5f, {10, 0})); }},
    {"EaseSineInOut", [] { return engine::EaseSineInOut::create(engine::MoveBy::create(0.5f, {10, 0})); }},
};

using ReverseTest = actiontest::ActionTest;

TEST_F(ReverseTest, ReverseAfterTheActionReturnsToTheStart)
{
    for (const Case& c : reversible) {
        // The rows share one node; setting it up anew keeps a failed row from spoiling the next
        // one.
        prepare(node_);
        const State start = stateOf(node_);
        FiniteTimeAction* action = c.make();
        ASSERT_NE(action, nullptr) << c.name;
        // The reverse is made before the action has run, so it cannot depend on anything the
        // action learns from the node at its start.
        auto* back = static_cast<FiniteTimeAction*>(action->reverse());
        ASSERT_NE(back, nullptr) << c.name;
        EXPECT_FLOAT_EQ(back->getDuration(), action->getDuration()) << c.name;
        // Run as one sequence, the reverse takes over within the action's run, with no settling
        // frame between them. The MoveBy row, for instance, takes 0.5 + 0.5 s, about 30 frames.
        node_->runAction(engine::Sequence::createWithTwoActions(action, back));
        runToEnd(1.0f / 30.0f);
        expectSame(stateOf(node_), start, c.name);
    }
}

TEST_F(ReverseTest, FadeInAndFadeOutAreEachOthersReverse)
{
    node_->setOpacity(0);
    // Kept because the action is used again after its run has ended, when its reverse is asked
    // for.
    auto* fadeIn = keep(engine::FadeIn::create(0.25f));
    node_->runAction(fadeIn);
    runToEnd();
    EXPECT_EQ(node_->getOpacity(), 255);
    node_->runAction(fadeIn->reverse());
    runToEnd();
    EXPECT_EQ(node_->getOpacity(), 0);
    // Here the reversed action has not run at all; its reverse still has to lead from 0 up to 255.
    node_->runAction(engine::FadeOut::create(0.1f)->reverse());
    runToEnd();
    EXPECT_EQ(node_->getOpacity(), 255);
}

// An absolute action knows its target but not where the node will stand when it starts, so there
// is nothing to go back to, and it answers null. Wrappers have to pass that null on instead of
// building a reverse around it.
TEST_F(ReverseTest, AbsoluteActionsHaveNoReverseAndSequencesOfThemNeither)
{
    EXPECT_EQ(engine::MoveTo::create(1, {1, 1})->reverse(), nullptr);
    EXPECT_EQ(engine::ScaleTo::create(1, 2)->reverse(), nullptr);
    EXPECT_EQ(engine::RotateTo::create(1, 2)->reverse(), nullptr);
    // A relative scale is undone by dividing by its factor, which a factor of 0 rules out.
    EXPECT_EQ(engine::ScaleBy::create(1, 0)->reverse(), nullptr);
    // One part without a reverse is enough, even though the MoveBy beside it has one.
    EXPECT_EQ(engine::Sequence::createWithTwoActions(engine::MoveBy::create(1, {1, 1}),
                                                     engine::MoveTo::create(1, {1, 1}))->reverse(),
              nullptr);
    EXPECT_EQ(engine::EaseBounceOut::create(engine::MoveTo::create(1, {1, 1}))->reverse(), nullptr);
}

TEST_F(ReverseTest, ReversedSequenceRunsItsPartsBackwards)
{
    std::vector<std::string> journal;
    // A reversed CallFunc still calls its function, so the journal shows the order of the parts:
    // a, wait, b becomes b, wait, a.
    auto* seq = engine::Sequence::create(
        engine::CallFunc::create([&] { journal.push_back("a"); }), engine::DelayTime::create(0.1f),
        engine::CallFunc::create([&] { journal.push_back("b"); }));
    node_->runAction(seq->reverse());
    runToEnd();
    EXPECT_EQ(journal, (std::vector<std::string>{"b", "a"}));
}

using CloneTest = actiontest::ActionTest;

TEST_F(CloneTest, CloneDoesWhatTheOriginalDoes)
{
    // Works on a copy of the table, to which the actions that only know a target are added;
    // cloning has to work for them as well.
    std::vector<Case> all = reversible;
    all.push_back({"MoveTo", [] { return engine::MoveTo::create(0.4f, {-5, 7}); }});
    all.push_back({"ScaleTo", [] { return engine::ScaleTo::create(0.4f, 0.2f, 3.0f); }});
    all.push_back({"RotateTo", [] { return engine::RotateTo::create(0.4f, 300); }});
    all.push_back({"FadeTo", [] { return engine::FadeTo::create(0.4f, 17); }});
    all.push_back({"TintTo", [] { return engine::TintTo::create(0.4f, 1, 2, 3); }});
    all.push_back({"JumpTo", [] { return engine::JumpTo::create(0.4f, {0, 0}, 10, 2); }});
    all.push_back({"BezierTo", [] { return engine::BezierTo::create(0.4f, {{0, 10}, {10, 10}, {10, 0}}); }});
    all.push_back({"Place", [] { return engine::Place::create({3, 4}); }});
    all.push_back({"Show", [] { return engine::Show::create(); }});
    Node* twin = Node::create();
    root_->addChild(twin);
    for (const Case& c : all) {
        prepare(node_);
        prepare(twin);
        // Both nodes start hidden so that Show has something to change. On visible nodes a clone
        // of it that did nothing would pass.
        node_->setVisible(false);
        twin->setVisible(false);
        FiniteTimeAction* original = c.make();
        auto* copy = static_cast<FiniteTimeAction*>(original->clone());
        ASSERT_NE(copy, nullptr) << c.name;
        EXPECT_NE(copy, original) << c.name;
        EXPECT_FLOAT_EQ(copy->getDuration(), original->getDuration()) << c.name;
        node_->runAction(original);
        twin->runAction(copy);
        runToEnd(1.0f / 30.0f);
        while (twin->getNumberOfRunningActions() > 0) frame(1.0f / 30.0f);
        expectSame(stateOf(twin), stateOf(node_), c.name);
    }
}

TEST_F(CloneTest, CloneOfCallFuncCallsTheSameFunction)
{
    int calls = 0;
    auto* call = engine::CallFunc::create([&] { ++calls; });
    node_->runAction(call->clone());
    // The comparison binds before the ?:, so the right node adds 10 and a wrong one 100. With 1
    // from the plain CallFunc the sum is 11 only if each clone ran once and got node_.
    node_->runAction(engine::CallFuncN::create([&](Node* n) { calls += n == node_ ? 10 : 100; })->clone());
    runToEnd();
    EXPECT_EQ(calls, 11);
}

}  // namespace
