/*
 * Flips a switch by tap, by drag and by call, and checks its state, its thumb and the events it
 * sends. The switch under test is its own event target: it records its state at each ValueChanged,
 * so the list shows both how often it changed and to what. The fixture puts it in the scene, which
 * the simulated touches need to reach it.
 */
#include <vector>

#include "../WidgetFixture.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/extension/ControlSwitch.h"

using namespace engine;
using engine::extension::Control;
using engine::extension::ControlSwitch;
using testing_support::EngineHarness;

namespace {

// A switch that forwards its value changes the way a wrapper with an onChangeValue does.
class RecordingSwitch : public ControlSwitch {
public:
    void onChangeValue(Ref* /*sender*/, Control::EventType event)
    {
        EXPECT_EQ(int(event), 256);
        states.push_back(isOn());
    }
    std::vector<bool> states;
};

class ControlSwitchTest : public WidgetFixture {
protected:
    RecordingSwitch* addSwitch()
    {
        // Built by hand because the subclass is needed here; autorelease then hands the creating
        // reference to the pool, and the scene keeps the switch alive.
        auto* control = new RecordingSwitch();
        const bool ok = control->initWithMaskSprite(
            Sprite::create(picture("mask.png", 80, 30)), Sprite::create(picture("on.png", 80, 30)),
            Sprite::create(picture("off.png", 80, 30)), Sprite::create(picture("thumb.png", 30, 30)));
        EXPECT_TRUE(ok);
        control->autorelease();
        control->addTargetWithActionForControlEvents(control, &RecordingSwitch::onChangeValue,
                                                     Control::EventType::ValueChanged);
        control->setPosition(400.0f, 240.0f);
        scene->addChild(control);
        return control;
    }

    Vec2 world(Node* node, float x, float y) { return node->convertToWorldSpace(Vec2(x, y)); }
};

TEST_F(ControlSwitchTest, TapsFlipItAndSendValueChanged)
{
    RecordingSwitch* control = addSwitch();
    EXPECT_TRUE(control->isOn());
    // The thumb is 30 wide on an 80 wide mask, so its centre runs from 15 (off) to 80 - 15 = 65
    // (on).
    EXPECT_FLOAT_EQ(control->getThumbSprite()->getPositionX(), 65.0f);
    engine().tap(control);
    EXPECT_FALSE(control->isOn());
    // The state flips with the tap, but the thumb needs time to slide, so its place is checked
    // only after half a second.
    engine().advance(0.5f);
    EXPECT_FLOAT_EQ(control->getThumbSprite()->getPositionX(), 15.0f) << "slid to the left end";
    engine().tap(control);
    EXPECT_EQ(control->states, std::vector<bool>({false, true}));
}

TEST_F(ControlSwitchTest, DraggingTheThumbSetsItByTheHalfItEndsIn)
{
    RecordingSwitch* control = addSwitch();
    // From the thumb on the right to the left quarter: off.
    engine().touchBegin(1, world(control, 65.0f, 15.0f));
    engine().touchMove(1, world(control, 40.0f, 15.0f));
    engine().touchMove(1, world(control, 20.0f, 15.0f));
    engine().step();
    EXPECT_LT(control->getThumbSprite()->getPositionX(), 40.0f) << "the thumb follows the finger";
    // The middle is at 40, so letting go at 20 means off. The moves matter: a touch without them
    // would count as a tap and flip the switch whatever its place.
    engine().touchEnd(1, world(control, 20.0f, 15.0f));
    engine().step();
    EXPECT_FALSE(control->isOn());
    // A short drag that stays in the left half keeps it off: no event.
    engine().touchBegin(2, world(control, 15.0f, 15.0f));
    engine().touchMove(2, world(control, 30.0f, 15.0f));
    engine().touchEnd(2, world(control, 30.0f, 15.0f));
    engine().step();
    EXPECT_FALSE(control->isOn());
    EXPECT_EQ(control->states, std::vector<bool>({false}));
}

TEST_F(ControlSwitchTest, SetOnSendsOnlyOnChangeAndHiddenOrDisabledIgnoreTaps)
{
    RecordingSwitch* control = addSwitch();
    control->setOn(true);
    EXPECT_TRUE(control->states.empty());
    control->setOn(false, true);
    EXPECT_EQ(control->states, std::vector<bool>({false}));

    control->setEnabled(false);
    engine().tap(control);
    control->setEnabled(true);
    Node* parent = Node::create();
    scene->addChild(parent);
    // Holds the switch between its two parents, since removal drops the old parent's reference and
    // could otherwise destroy it.
    control->retain();
    control->removeFromParent();
    parent->addChild(control);
    control->release();
    // Only the parent is hidden; the switch itself stays visible, so this checks that a hidden
    // ancestor is enough to block the tap.
    parent->setVisible(false);
    engine().tap(control);
    EXPECT_EQ(control->states.size(), 1u);
    EXPECT_FALSE(control->isOn());
}

TEST_F(ControlSwitchTest, MissingSpritesFailTheCreate)
{
    EXPECT_EQ(ControlSwitch::create(nullptr, Sprite::create(picture("on.png", 80, 30)), nullptr, nullptr), nullptr);
}

}  // namespace
