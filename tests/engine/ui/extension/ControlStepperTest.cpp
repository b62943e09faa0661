/*
 * Presses the two halves of a stepper and checks the values it sends, its behaviour at a limit,
 * its repeat while held and its wrapping. The fixture's handler appends the value at each
 * ValueChanged event to a list that the tests compare whole, so an extra or lost event fails them
 * too.
 */
#include <vector>

#include "../WidgetFixture.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/extension/ControlStepper.h"

using namespace engine;
using engine::extension::Control;
using engine::extension::ControlStepper;

namespace {

class ControlStepperTest : public WidgetFixture {
protected:
    ControlStepper* addStepper()
    {
        ControlStepper* stepper = ControlStepper::create(Sprite::create(picture("minus.png", 40, 30)),
                                                         Sprite::create(picture("plus.png", 40, 30)));
        EXPECT_NE(stepper, nullptr);
        stepper->setPosition(400.0f, 240.0f);
        stepper->addHandlerForControlEvents(
            [this](Ref* sender, Control::EventType) { values.push_back(static_cast<ControlStepper*>(sender)->getValue()); },
            Control::EventType::ValueChanged);
        scene->addChild(stepper);
        return stepper;
    }

    // The two 40 by 30 pictures lie side by side, so their centres are at x 20 and 40 + 20 = 60.
    Vec2 minus(ControlStepper* s) { return s->convertToWorldSpace(Vec2(20.0f, 15.0f)); }
    Vec2 plus(ControlStepper* s) { return s->convertToWorldSpace(Vec2(60.0f, 15.0f)); }

    std::vector<double> values;
};

TEST_F(ControlStepperTest, PartsStepAndALimitIgnoresTaps)
{
    ControlStepper* stepper = addStepper();
    EXPECT_FALSE(stepper->canStep(ControlStepper::Part::Minus));
    EXPECT_LT(stepper->getMinusSprite()->getOpacity(), 255) << "dimmed at the limit";
    EXPECT_EQ(stepper->getPlusSprite()->getOpacity(), 255);
    engine().tapAt(minus(stepper));  // at the minimum already
    engine().tapAt(plus(stepper));
    engine().tapAt(plus(stepper));
    engine().tapAt(minus(stepper));
    // The first tap on minus leaves no entry, because the value already stands at its minimum of
    // 0.
    EXPECT_EQ(values, std::vector<double>({1.0, 2.0, 1.0}));
    EXPECT_EQ(stepper->getMinusSprite()->getOpacity(), 255);
}

TEST_F(ControlStepperTest, HoldingRepeatsAfterHalfASecond)
{
    ControlStepper* stepper = addStepper();
    stepper->setStepValue(2.0);
    engine().touchBegin(1, plus(stepper));
    engine().advance(0.4f);
    EXPECT_EQ(values.size(), 1u);
    engine().advance(0.5f);  // repeats at 0.5 s, then every 0.1 s
    // The press steps once at once, and by 0.9 s about five repeats have followed, so six are
    // expected; the bounds leave one either way for frame timing.
    EXPECT_GE(values.size(), 5u);
    EXPECT_LE(values.size(), 7u);
    engine().touchEnd(1, plus(stepper));
    engine().step();
    const std::size_t held = values.size();
    engine().advance(1.0f);
    EXPECT_EQ(values.size(), held);
    EXPECT_DOUBLE_EQ(stepper->getValue(), 2.0 * double(held));
}

TEST_F(ControlStepperTest, WrappingJumpsToTheOtherEnd)
{
    ControlStepper* stepper = addStepper();
    stepper->setMinimumValue(1.0);
    stepper->setMaximumValue(3.0);
    stepper->setWraps(true);
    // Drops whatever the range setters sent, so that only the taps are compared.
    values.clear();
    engine().tapAt(minus(stepper));
    engine().tapAt(plus(stepper));
    EXPECT_EQ(values, std::vector<double>({3.0, 1.0}));
}

}  // namespace
