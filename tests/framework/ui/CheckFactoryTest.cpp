/*
 * Makes check boxes and radio buttons through the factory and checks where they land, which of
 * their renderers received a picture, and what their listeners hear when tapped. The two kinds
 * share the same argument shapes but differ on a repeated tap: a check box toggles, a radio button
 * stays selected.
 */
#include "framework/ui/CheckFactory.h"

#include <vector>

#include "engine/ui/Scale9Sprite.h"
#include "WidgetFixture.h"

namespace {

using Event = engine::ui::AbstractCheckButton::EventType;

class CheckFactoryTest : public WidgetFixture {};

TEST_F(CheckFactoryTest, CheckBoxIsPlacedAndTapsReachTheListenerUnchanged)
{
    std::vector<Event> events;
    engine::Ref* sender = nullptr;
    engine::ui::CheckBox* box = vorn::addCheckBox(
        scene, kImage, kOtherImage, {0.5f, 0.5f}, {400.0f, 240.0f},
        [&](engine::Ref* s, Event e) { events.push_back(e); sender = s; }, "sound", vorn::TextureType::Local);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(scene->getChildByName("sound"), box);
    EXPECT_EQ(box->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(box->getPosition(), engine::Vec2(400.0f, 240.0f));
    EXPECT_NE(box->getRendererFrontCross()->getSpriteFrame(), nullptr);
    engine().tap(box);
    engine().tap(box);
    // The box starts unselected, so the first tap selects it and the second clears it. Comparing
    // the whole list also catches doubled or swapped events.
    EXPECT_EQ(events, (std::vector<Event>{Event::Selected, Event::Unselected}));
    EXPECT_EQ(sender, box);
}

TEST_F(CheckFactoryTest, DisabledCheckFormLoadsOnlyBoxCheckAndDisabledCheck)
{
    engine::ui::CheckBox* box = vorn::addCheckBox(scene, kImage, kOtherImage, kImage, {0.0f, 0.0f}, {10.0f, 10.0f},
                                                  nullptr, "help0", vorn::TextureType::Local);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(scene->getChildByName("help0"), box);
    EXPECT_NE(box->getRendererBackground()->getSpriteFrame(), nullptr);
    EXPECT_NE(box->getRendererFrontCross()->getSpriteFrame(), nullptr);
    EXPECT_NE(box->getRendererFrontCrossDisabled()->getSpriteFrame(), nullptr);
    // A renderer that was given no picture has a null sprite frame. The three images go to the
    // box, the check and the disabled check, and these two states stay without one.
    EXPECT_EQ(box->getRendererBackgroundSelected()->getSpriteFrame(), nullptr);
    EXPECT_EQ(box->getRendererBackgroundDisabled()->getSpriteFrame(), nullptr);
    engine().tap(box);  // an empty listener is not called
    // The state changes on a tap whether or not anyone listens.
    EXPECT_TRUE(box->isSelected());
}

TEST_F(CheckFactoryTest, RadioButtonsAreMadeTheSameWay)
{
    int selected = 0;
    // The comparison adds 1 for Selected and 0 for any other event, so the final count is the
    // number of selections alone.
    engine::ui::RadioButton* radio = vorn::addRadioButton(
        scene, kFrame, kFrame, {0.5f, 0.5f}, {400.0f, 240.0f},
        [&](engine::ui::RadioButton*, Event e) { selected += e == Event::Selected; }, "a1",
        vorn::TextureType::SpriteFrame);
    // This one stands at the origin, away from the first at the centre, so the taps below are
    // meant for the first only.
    engine::ui::RadioButton* other = vorn::addRadioButton(scene, kImage, kOtherImage, kImage, {0.0f, 0.0f},
                                                          {0.0f, 0.0f}, nullptr, "a2", vorn::TextureType::Local);
    ASSERT_NE(radio, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(scene->getChildByName("a1"), radio);
    EXPECT_EQ(scene->getChildByName("a2"), other);
    EXPECT_NE(other->getRendererFrontCrossDisabled()->getSpriteFrame(), nullptr);
    EXPECT_EQ(other->getRendererBackgroundSelected()->getSpriteFrame(), nullptr);
    engine().tap(radio);
    engine().tap(radio);  // a selected radio button stays selected and sends nothing
    EXPECT_EQ(selected, 1);
}

}  // namespace
