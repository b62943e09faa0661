/*
 * Taps and drags a real slider in a running scene and checks the values it reports. The fixture
 * builds the slider, and its handler writes the value at each ValueChanged event into one list, so
 * a test can check how many events came as well as their values.
 */
#include <vector>

#include "../WidgetFixture.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/extension/ControlSlider.h"

using namespace engine;
using engine::extension::Control;
using engine::extension::ControlSlider;

namespace {

class ControlSliderTest : public WidgetFixture {
protected:
    ControlSlider* addSlider()
    {
        ControlSlider* slider = ControlSlider::create(picture("track.png", 200, 20), picture("progress.png", 200, 20),
                                                      picture("knob.png", 24, 24));
        EXPECT_NE(slider, nullptr);
        slider->setPosition(400.0f, 240.0f);
        slider->addHandlerForControlEvents(
            [this](Ref* sender, Control::EventType) { values.push_back(static_cast<ControlSlider*>(sender)->getValue()); },
            Control::EventType::ValueChanged);
        scene->addChild(slider);
        return slider;
    }

    // Takes x in the slider's own space, where the track is 200 wide, so x / 200 is the share of
    // the range.
    Vec2 at(ControlSlider* slider, float x) { return slider->convertToWorldSpace(Vec2(x, 10.0f)); }

    std::vector<float> values;
};

TEST_F(ControlSliderTest, TouchJumpsToTheFingerAndDragFollows)
{
    ControlSlider* slider = addSlider();
    engine().tapAt(at(slider, 150.0f));
    ASSERT_EQ(values.size(), 1u);
    EXPECT_FLOAT_EQ(values[0], 0.75f);
    EXPECT_FLOAT_EQ(slider->getThumbSprite()->getPositionX(), 150.0f);
    EXPECT_FLOAT_EQ(slider->getProgressSprite()->getContentSize().width, 150.0f) << "the progress is cut to the value";

    engine().touchBegin(2, at(slider, 100.0f));
    engine().touchMove(2, at(slider, 50.0f));
    engine().touchMove(2, at(slider, -40.0f));  // past the end
    engine().touchEnd(2, at(slider, -40.0f));
    engine().step();
    // 100, 50 and -40 give 0.5, 0.25 and, cut at the lower end, 0. Lifting the finger where it
    // already was adds no fourth event.
    EXPECT_EQ(values, std::vector<float>({0.75f, 0.5f, 0.25f, 0.0f}));
}

TEST_F(ControlSliderTest, RangeAndAllowedRangeBoundTheValue)
{
    ControlSlider* slider = addSlider();
    slider->setMinimumValue(10.0f);
    slider->setMaximumValue(20.0f);
    EXPECT_FLOAT_EQ(slider->getValue(), 10.0f);
    slider->setMaximumAllowedValue(15.0f);
    engine().tapAt(at(slider, 180.0f));
    // 180 / 200 of the range 10 to 20 would be 19, which the allowed maximum cuts to 15.
    EXPECT_FLOAT_EQ(slider->getValue(), 15.0f);
    slider->setValue(15.0f);  // unchanged: no event
    EXPECT_EQ(values, std::vector<float>({10.0f, 15.0f}));
}

TEST_F(ControlSliderTest, MissingImageFailsTheCreate)
{
    EXPECT_EQ(ControlSlider::create(picture("track.png", 200, 20), "no-progress.png", picture("knob.png", 24, 24)),
              nullptr);
}

}  // namespace
