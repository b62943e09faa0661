/*
 * Makes buttons, switches, sliders and steppers through ControlUtils, puts them into the scene and
 * checks what their callbacks report for touches and for values set in code. The factories attach
 * nothing to a parent, so each fixture has a place helper that does it. New controls belong to the
 * autorelease pool until then, and a stepped frame drains that pool, so a control has to be placed
 * before the next frame.
 */
#include "framework/ui/ControlUtils.h"

#include <functional>
#include <vector>

#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "WidgetFixture.h"

namespace {

class ControlUtilsTest : public WidgetFixture {
protected:
    // Adds the button at the centre of the scene so it can be tapped.
    engine::ui::Button* place(engine::ui::Button* button)
    {
        // Null is handed back unchanged, so the caller's ASSERT reports it with its own message.
        if (button == nullptr) return nullptr;
        EXPECT_EQ(button->getParent(), nullptr) << "the factory adds to no parent";
        button->setPosition({400.0f, 240.0f});
        scene->addChild(button);
        return button;
    }
};

TEST_F(ControlUtilsTest, ReleaseFormsCallOncePerTapAndNotWhenSlidOff)
{
    int calls = 0;
    engine::Ref* sender = nullptr;
    auto callback = [&](engine::Ref* s) { ++calls; sender = s; };
    using T = vorn::ControlUtils::TextureType;
    // Made one at a time: a stepped frame drains the autorelease pool.
    struct Case { const char* what; std::function<engine::ui::Button*()> make; };
    // Each entry holds a function, not a button, so a button comes into being only when its turn
    // in the loop arrives.
    const Case cases[] = {
        {"local images", [&] { return vorn::ControlUtils::createButton(kImage, kOtherImage, T::Local, callback); }},
        {"cache frames", [&] { return vorn::ControlUtils::createButton(kFrame, kFrame, callback); }},
        {"one frame", [&] { return vorn::ControlUtils::createButton(kFrame, callback); }},
        {"titled",
         [&] { return vorn::ControlUtils::createButton(kFrame, kFrame, "Roboto-Bold.ttf", 22, "Chơi", callback); }},
    };
    for (const Case& c : cases) {
        engine::ui::Button* button = place(c.make());
        ASSERT_NE(button, nullptr) << c.what;
        EXPECT_EQ(button->getContentSize(), imageSize) << c.what;
        calls = 0;
        engine().tap(button);
        EXPECT_EQ(calls, 1) << c.what;
        EXPECT_EQ(sender, button) << c.what;
        engine().pressAndSlideOff(button);
        EXPECT_EQ(calls, 1) << c.what;
        // The next button is placed at the same point, so this one must be gone before the next
        // tap.
        button->removeFromParent();
    }
}

TEST_F(ControlUtilsTest, OneFrameFormZoomsAndTitledFormCarriesItsTitle)
{
    // Neither button here is placed in the scene. The pool alone keeps them alive, which is enough
    // because no frame is stepped before the last check.
    engine::ui::Button* single = vorn::ControlUtils::createButton(kFrame, nullptr);
    ASSERT_NE(single, nullptr);
    EXPECT_TRUE(single->isPressedActionEnabled());

    engine::ui::Button* titled =
        vorn::ControlUtils::createButton(kFrame, kFrame, "Roboto-Bold.ttf", 22, "Chơi", nullptr);
    ASSERT_NE(titled, nullptr);
    EXPECT_FALSE(titled->isPressedActionEnabled());
    EXPECT_EQ(titled->getTitleText(), "Chơi");
    EXPECT_EQ(titled->getTitleFontName(), "Roboto-Bold.ttf");
    EXPECT_FLOAT_EQ(titled->getTitleFontSize(), 22.0f);
}

TEST_F(ControlUtilsTest, EventKindFormFiresOnThatKindOnly)
{
    int calls = 0;
    // Press and release are sent apart with a frame after each, so a call can be pinned to one of
    // the two. The count must be 1 already after the press.
    engine::ui::Button* button = place(vorn::ControlUtils::createButton(
        kFrame, kFrame, vorn::ControlUtils::TouchEventType::Began, [&](engine::Ref*) { ++calls; }));
    ASSERT_NE(button, nullptr);
    const engine::Vec2 centre = testing_support::EngineHarness::centreOf(button);
    engine().touchBegin(1, centre);
    engine().step();
    EXPECT_EQ(calls, 1) << "the finger going down fires";
    engine().touchEnd(1, centre);
    engine().step();
    EXPECT_EQ(calls, 1) << "the release does not";
}

TEST_F(ControlUtilsTest, EmptyCallbackIgnoresTaps)
{
    engine::ui::Button* button =
        place(vorn::ControlUtils::createButton(kImage, kImage, vorn::ControlUtils::TextureType::Local, nullptr));
    ASSERT_NE(button, nullptr);
    engine().tap(button);
    EXPECT_EQ(button->getParent(), scene);
}

class ExtensionControlTest : public WidgetFixture {
protected:
    // Each call makes a new sprite. A node can have only one parent, so the parts of one control
    // cannot share a sprite.
    static engine::Sprite* sprite() { return engine::Sprite::create(kImage); }

    // Adds the control at the centre of the scene so it can be touched.
    template <class T>
    T* place(T* control)
    {
        if (control == nullptr) return nullptr;
        EXPECT_EQ(control->getParent(), nullptr) << "the factory adds to no parent";
        // This has to be read before addChild, because the scene takes its own reference.
        EXPECT_EQ(control->getReferenceCount(), 1u) << "handed out autoreleased, owned by the pool alone";
        control->setPosition({300.0f, 200.0f});
        scene->addChild(control);
        return control;
    }

    // Began and ended at a point of the node's own space, then one frame.
    void tapAtNodePoint(engine::Node* node, const engine::Vec2& nodePoint)
    {
        // Touches are given in world coordinates, so the point is converted first and stays right
        // wherever the node was placed.
        const engine::Vec2 world = node->convertToWorldSpace(nodePoint);
        engine().touchBegin(1, world);
        engine().touchEnd(1, world);
        engine().step();
    }
};

TEST_F(ExtensionControlTest, SwitchTapsReportTheNewOnState)
{
    std::vector<bool> reported;
    engine::Label* onLabel = engine::Label::createWithTTF("Bật", "Roboto-Bold.ttf", 14);
    engine::Label* offLabel = engine::Label::createWithTTF("Tắt", "Roboto-Bold.ttf", 14);
    vorn::ControlSwitchEx* control = place(vorn::ControlUtils::createControlSwitch(
        sprite(), sprite(), sprite(), sprite(), onLabel, offLabel, [&](bool on) { reported.push_back(on); }));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(onLabel->getParent(), control);
    // The switch starts on, which is why the first tap reports false and the second true.
    ASSERT_TRUE(control->isOn());
    EXPECT_TRUE(reported.empty()) << "making it reports nothing";

    engine().tap(control);
    engine().tap(control);
    EXPECT_EQ(reported, (std::vector<bool>{false, true}));
    // The callback also runs for setOn, so a handler that calls setOn itself will be entered again
    // when the state changes.
    control->setOn(false);
    EXPECT_EQ(reported, (std::vector<bool>{false, true, false})) << "changes in code are reported too";
}

TEST_F(ExtensionControlTest, SliderReportsTheValueUnderTheFinger)
{
    std::vector<float> reported;
    vorn::ControlSliderEx* control = place(vorn::ControlUtils::createControlSlider(
        kImage, kOtherImage, kImage, [&](float value) { reported.push_back(value); }));
    ASSERT_NE(control, nullptr);
    const engine::Size size = control->getContentSize();
    // A quarter of the way along the width should give 0.25. The small tolerance allows for
    // rounding on the way from node to world space and back.
    tapAtNodePoint(control, {size.width * 0.25f, size.height * 0.5f});
    // Calling back() on an empty vector is undefined, so the test stops here if nothing was
    // reported.
    ASSERT_FALSE(reported.empty());
    EXPECT_NEAR(reported.back(), 0.25f, 1e-4f);
    EXPECT_EQ(reported.back(), control->getValue());

    reported.clear();
    control->setValue(0.75f);
    EXPECT_EQ(reported, (std::vector<float>{0.75f}));
}

TEST_F(ExtensionControlTest, StepperReportsEachStepAsFloat)
{
    std::vector<float> reported;
    vorn::ControlStepperEx* control = place(
        vorn::ControlUtils::createControlStepper(kImage, kImage, [&](float value) { reported.push_back(value); }));
    ASSERT_NE(control, nullptr);
    // The value starts at 0, so two steps up and one down give 0.5, 1.0 and 0.5. These are exact
    // in binary, so the floats can be compared for equality.
    control->setStepValue(0.5);
    engine().tap(control->getPlusSprite());
    engine().tap(control->getPlusSprite());
    engine().tap(control->getMinusSprite());
    EXPECT_EQ(reported, (std::vector<float>{0.5f, 1.0f, 0.5f}));

    reported.clear();
    // 2.25 is no multiple of the 0.5 step, so this also shows that a value set in code is not
    // rounded to a step.
    control->setValue(2.25);
    EXPECT_EQ(reported, (std::vector<float>{2.25f}));

    // Held, the plus part keeps stepping and every step is reported.
    reported.clear();
    const engine::Vec2 plus = testing_support::EngineHarness::centreOf(control->getPlusSprite());
    engine().touchBegin(2, plus);
    // The number of steps made in 0.8 seconds is left open. The test asks only for more than one,
    // and for the last report to match the control's value.
    engine().advance(0.8f);
    engine().touchEnd(2, plus);
    engine().step();
    ASSERT_GT(reported.size(), 1u);
    EXPECT_FLOAT_EQ(reported.back(), static_cast<float>(control->getValue()));
}

TEST_F(ExtensionControlTest, EmptyCallbacksStillLetTheControlsWork)
{
    // The two labels are null here as well, and the switch is still made: labels are optional,
    // unlike the sprites tested below.
    vorn::ControlSwitchEx* on = place(
        vorn::ControlUtils::createControlSwitch(sprite(), sprite(), sprite(), sprite(), nullptr, nullptr, nullptr));
    vorn::ControlStepperEx* stepper = place(vorn::ControlUtils::createControlStepper(kImage, kImage, nullptr));
    ASSERT_NE(on, nullptr);
    ASSERT_NE(stepper, nullptr);
    on->setPosition({50.0f, 50.0f});  // apart from the stepper
    engine().tap(on);
    engine().tap(stepper->getPlusSprite());
    // It started on, so off proves that the tap worked. The stepper moved from 0 by its default
    // step of 1.
    EXPECT_FALSE(on->isOn());
    EXPECT_EQ(stepper->getValue(), 1.0);
}

TEST_F(ExtensionControlTest, AMissingPartGivesNull)
{
    // The generic parameter lets one lambda serve as the bool callback of the switch and the float
    // callback of the others.
    auto ignore = [](auto) {};
    EXPECT_EQ(vorn::ControlUtils::createControlSwitch(sprite(), sprite(), nullptr, sprite(), nullptr, nullptr, ignore),
              nullptr);
    EXPECT_EQ(vorn::ControlUtils::createControlSlider(sprite(), nullptr, sprite(), ignore), nullptr);
    // A picture that cannot be loaded is treated like a null sprite: the whole control is refused
    // and not made with a gap.
    EXPECT_EQ(vorn::ControlUtils::createControlSlider(kImage, "no_such_image.png", kImage, ignore), nullptr);
    EXPECT_EQ(vorn::ControlUtils::createControlStepper("no_such_image.png", kImage, ignore), nullptr);
}

}  // namespace
