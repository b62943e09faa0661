// clone() and reverse() of every custom action: a clone is the same action anew (the same
// class, run on a like node it ends in the same place), a reverse is the listed action or
// null.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "ActionFixture.h"
#include "action/AttractMove.h"
#include "action/CallInterval.h"
#include "action/ChangeZOrder.h"
#include "action/CircleMoveBy.h"
#include "action/CircleMoveTo.h"
#include "action/Circulate.h"
#include "action/EaseWalkTo.h"
#include "action/FallBy.h"
#include "action/FallTo.h"
#include "action/Hover.h"
#include "action/Move.h"
#include "action/Pendulum.h"
#include "action/RepeatWith.h"
#include "action/Rotate.h"
#include "action/ScaleToX.h"
#include "action/ScaleToY.h"
#include "action/Shake.h"
#include "action/ShakeFadeOut.h"
#include "action/SlideIn.h"
#include "action/SlideOut.h"
#include "action/StopAllAction.h"
#include "action/SwayMoveBy.h"
#include "action/SwayMoveTo.h"
#include "action/Vibrate.h"
#include "action/WalkTo.h"

namespace {

using engine::Vec2;

using CloneReverseTest = actiontest::ActionFixture;

// Runs a table of actions through clone() and reverse(). For each row the loop clones a fresh
// action and runs original and copy on two nodes that start at the same point. It then compares
// where the nodes end in position, rotation, scale and z-order. A second fresh action supplies the
// reverse, which must be null or of the listed class, and for some rows is also run to a known end
// point. Rows share nothing but the fixture's scene, so a new action needs only a new row.
struct Case {
    const char* name;
    // Called twice per row, so the reverse is taken from an action that has never run.
    std::function<engine::FiniteTimeAction*()> make;
    // Points at a typeid result, which lives as long as the program, so the table can hold plain
    // pointers.
    const std::type_info* reverse;  // null: no reverse
    // Runs the reverse from p0 = (100, 100) and gives where it ends (no check when null).
    const Vec2* reverseEnd;
};

// The walks go to these points themselves, not to offsets from the node, so a reversed walk ends
// on the first point, (0, 0), wherever its node stood.
action::PointArray* line()
{
    return action::PointArray::create({Vec2(0.0f, 0.0f), Vec2(10.0f, 0.0f), Vec2(10.0f, 10.0f)});
}

// From p0 the delta (0, -50) gives (100, 100 - 50).
const Vec2 kSlideInBackEnd(100.0f, 50.0f);   // SlideOut by the same delta
const Vec2 kSlideOutBackEnd(100.0f, 100.0f);  // SlideIn by the same delta: back to p0
// The row throws with (30, 80) at g = 100 for D = 1, so the reverse starts with vy = 80 - 100 =
// -20. From p0 that ends at x = 100 - 30 and y = 100 - 70.
const Vec2 kFallBackEnd(70.0f, 30.0f);        // FallBy (-vx, vy - g D): (-30, -20 - 50)
const Vec2 kWalkBackEnd(0.0f, 0.0f);          // the list backwards

TEST_F(CloneReverseTest, ClonesRunAlikeAndReversesAreTheListedOnes)
{
    // Centre for the circling actions and the pendulum. It lies off p0, so these actions have a
    // real radius to work with.
    const Vec2 c(150.0f, 150.0f);
    // The third column decides how much of the reverse is checked: null means reverse() must
    // return null, otherwise the class must match. An end point makes sense only beside a class,
    // because a null reverse leaves the loop before the end point is read.
    const std::vector<Case> cases = {
        {"SlideIn", [] { return action::SlideIn::create(0.3f, Vec2(0.0f, -50.0f)); }, &typeid(action::SlideOut), &kSlideInBackEnd},
        {"SlideOut", [] { return action::SlideOut::create(0.3f, Vec2(0.0f, -50.0f)); }, &typeid(action::SlideIn), &kSlideOutBackEnd},
        {"Rotate", [] { return action::Rotate::create(0.3f, 40.0f); }, &typeid(action::Rotate), nullptr},
        {"Shake", [] { return action::Shake::create(0.3f, 2.0f); }, &typeid(action::Shake), nullptr},
        {"ShakeFadeOut", [] { return action::ShakeFadeOut::create(0.3f, 2.0f); }, &typeid(action::ShakeFadeOut), nullptr},
        {"FallBy", [] { return action::FallBy::create(1.0f, Vec2(30.0f, 80.0f), 100.0f); }, &typeid(action::FallBy), &kFallBackEnd},
        {"FallTo", [] { return action::FallTo::create(1.0f, Vec2(30.0f, 80.0f), Vec2(0.0f, 120.0f), 100.0f); }, &typeid(action::FallTo), nullptr},
        {"Vibrate", [] { return action::Vibrate::create(0.3f, 45.0f, 5.0f, 2.0f); }, &typeid(action::Vibrate), nullptr},
        {"Pendulum", [c] { return action::Pendulum::create(0.3f, c, 50.0f); }, &typeid(action::Pendulum), nullptr},
        {"SwayMoveBy", [] { return action::SwayMoveBy::create(0.3f, Vec2(20.0f, 0.0f), 5.0f, 1.0f, action::SwayDirection::VERTICAL); }, nullptr, nullptr},
        {"SwayMoveTo", [] { return action::SwayMoveTo::create(0.3f, Vec2(20.0f, 0.0f), 5.0f, 1.0f, action::SwayDirection::HORIZONTAL); }, nullptr, nullptr},
        {"Circulate", [c] { return action::Circulate::create(0.3f, c, true); }, nullptr, nullptr},
        {"CircleMoveBy", [c] { return action::CircleMoveBy::create(0.3f, c, 90.0f); }, nullptr, nullptr},
        {"CircleMoveTo", [c] { return action::CircleMoveTo::create(0.3f, c, 90.0f); }, nullptr, nullptr},
        {"WalkTo", [] { return action::WalkTo::create(0.3f, line()); }, &typeid(action::WalkTo), &kWalkBackEnd},
        {"EaseWalkTo", [] { return action::EaseWalkTo::create(0.3f, line()); }, &typeid(action::EaseWalkTo), &kWalkBackEnd},
        {"AttractMove", [] { return action::AttractMove::create(0.3f, Vec2(0.0f, 0.0f), Vec2(10.0f, 0.0f)); }, nullptr, nullptr},
        {"CallInterval", [] { return action::CallInterval::create(0.3f, [](float) {}); }, nullptr, nullptr},
        {"ChangeZOrder", [] { return action::ChangeZOrder::create(3); }, &typeid(action::ChangeZOrder), nullptr},
        {"Hover", [] { return action::Hover::create(0.3f, 10.0f); }, nullptr, nullptr},
        {"Move", [] { return action::Move::create(0.3f, Vec2(1.0f, 2.0f)); }, nullptr, nullptr},
        {"RepeatWith", [] { return action::RepeatWith::create(0.3f, 3, [](float, unsigned) {}); }, nullptr, nullptr},
        {"ScaleToX", [] { return action::ScaleToX::create(0.3f, 2.0f); }, nullptr, nullptr},
        {"ScaleToY", [] { return action::ScaleToY::create(0.3f, 2.0f); }, nullptr, nullptr},
        {"StopAllAction", [] { return action::StopAllAction::create(); }, nullptr, nullptr},
    };
    const Vec2 p0(100.0f, 100.0f);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        engine::FiniteTimeAction* original = k.make();
        // An ASSERT leaves the whole test, so a null here also skips the remaining rows; the
        // EXPECT checks below let them go on.
        ASSERT_NE(original, nullptr);
        // Cloned before the original runs, so the copy comes from an action that has no target or
        // progress yet.
        engine::FiniteTimeAction* copy = original->clone();
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, original);
        // typeid of the dereferenced pointer gives the dynamic class. The static type is
        // FiniteTimeAction on both sides and would prove nothing.
        EXPECT_EQ(std::type_index(typeid(*copy)), std::type_index(typeid(*original)));
        EXPECT_EQ(copy->getDuration(), original->getDuration());

        // Each action gets a node of its own with the same start, so any difference at the end
        // comes from the actions.
        engine::Node* a = addNode(p0);
        engine::Node* b = addNode(p0);
        a->runAction(original);
        b->runAction(copy);
        runToEnd(a);
        runToEnd(b);
        // rfind with position 0 can match only at the very start, so this is a prefix test that
        // catches both Shake and ShakeFadeOut.
        if (std::string(k.name).rfind("Shake", 0) != 0) {  // random draws differ; both end on p0
            EXPECT_EQ(a->getPosition(), b->getPosition());
        }
        // Every row is compared on all of these, though an action may touch only one: Rotate is
        // told apart by rotation, ScaleToX by the x scale and ChangeZOrder by z-order.
        EXPECT_EQ(a->getRotation(), b->getRotation());
        EXPECT_EQ(a->getScaleX(), b->getScaleX());
        EXPECT_EQ(a->getScaleY(), b->getScaleY());
        EXPECT_EQ(a->getLocalZOrder(), b->getLocalZOrder());

        engine::FiniteTimeAction* back = k.make()->reverse();
        if (!k.reverse) {
            EXPECT_EQ(back, nullptr);
            continue;
        }
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(std::type_index(typeid(*back)), std::type_index(*k.reverse));
        // Rows without an end point stop at the class check.
        if (k.reverseEnd) {
            // A new node is needed because a and b have already been moved away from p0 by many of
            // the rows.
            engine::Node* r = addNode(p0);
            r->runAction(back);
            runToEnd(r);
            EXPECT_NEAR(r->getPositionX(), k.reverseEnd->x, 1e-3f);
            EXPECT_NEAR(r->getPositionY(), k.reverseEnd->y, 1e-3f);
        }
    }
}

}  // namespace
