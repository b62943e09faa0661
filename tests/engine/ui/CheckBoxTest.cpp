/*
 * Taps check boxes and compare the events sent, the selected state and the visible cross. Taps
 * report through the listener, while changes made from code are silent. Later tests cover a
 * listener that turns touch off during its own call, the size with missing pictures, and the
 * separate disabled pictures.
 */
#include <vector>

#include "WidgetFixture.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Scale9Sprite.h"

using namespace engine;
using engine::ui::CheckBox;

namespace {

class CheckBoxTest : public WidgetFixture {
protected:
    // The listener keeps a reference to the caller's vector, so that vector must outlive every tap
    // on the box.
    CheckBox* addBox(std::vector<CheckBox::EventType>& events)
    {
        auto* box = CheckBox::create(picture("box.png", 40, 40), picture("cross.png", 30, 30));
        box->setPosition(400.0f, 240.0f);
        box->addEventListener([&events](Ref*, CheckBox::EventType type) { events.push_back(type); });
        scene->addChild(box);
        return box;
    }
};

TEST_F(CheckBoxTest, TapsSendSelectedThenUnselectedAndShowTheCross)
{
    std::vector<CheckBox::EventType> events;
    CheckBox* box = addBox(events);
    EXPECT_FALSE(box->getRendererFrontCross()->isVisible());

    engine().tap(box);
    EXPECT_TRUE(box->isSelected());
    EXPECT_TRUE(box->getRendererFrontCross()->isVisible());
    engine().tap(box);
    EXPECT_FALSE(box->isSelected());
    EXPECT_FALSE(box->getRendererFrontCross()->isVisible());
    ASSERT_EQ(events.size(), 2u);
    // The numeric values are pinned as well as the order: selected is 0 and unselected is 1.
    EXPECT_EQ(int(events[0]), 0);
    EXPECT_EQ(int(events[1]), 1);
}

TEST_F(CheckBoxTest, SettingTheStateFromCodeSendsNothing)
{
    std::vector<CheckBox::EventType> events;
    CheckBox* box = addBox(events);
    // The cross has to follow the state here too, although no event is sent.
    box->setSelected(true);
    EXPECT_TRUE(box->getRendererFrontCross()->isVisible());
    box->setSelected(false);
    EXPECT_TRUE(events.empty());
}

TEST_F(CheckBoxTest, ListenerMayMakeTheBoxUntouchable)
{
    // A used-up switch: selected once, then deaf until re-enabled.
    std::vector<CheckBox::EventType> events;
    CheckBox* box = addBox(events);
    // This replaces the listener from addBox. If both were called, the first tap would record two
    // events instead of one.
    box->addEventListener([&events](Ref* sender, CheckBox::EventType type) {
        events.push_back(type);
        // Touch is turned off while the tap is still being reported, and the selection made by
        // that tap must survive it.
        static_cast<CheckBox*>(sender)->setTouchEnabled(false);
    });
    engine().tap(box);
    engine().tap(box);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_TRUE(box->isSelected());
    box->setTouchEnabled(true);
    // Clearing the selection from code adds no event, so the count of two below comes from the
    // next tap alone.
    box->setSelected(false);
    engine().tap(box);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(CheckBoxTest, SizeIsTheBoxAndMissingPicturesLeaveStatesEmpty)
{
    auto* box = CheckBox::create(picture("box.png", 40, 36), "no-such-cross.png");
    ASSERT_NE(box, nullptr);
    // The height of 36 differs from the width, so swapped sides would show up. The missing cross
    // has no influence on the size.
    EXPECT_EQ(box->getContentSize(), Size(40.0f, 36.0f));
    EXPECT_FALSE(box->getRendererFrontCross()->hasPicture());
    box->setSelected(true);  // shows a cross that has no picture: nothing to draw, no crash
    EXPECT_TRUE(engine().logContains("no-such-cross.png"));

    auto* frameBox = CheckBox::create("frame-box", "frame-cross", ui::Widget::TextureResType::SpriteFrame);
    // Neither frame is in the cache yet, so the box starts with no size. Once the frame is cached,
    // loading it again by name gives 24 x 20.
    EXPECT_EQ(frameBox->getContentSize(), Size::ZERO);
    cachedFrame("frame-box", 24, 20);
    frameBox->loadTextureBackGround("frame-box", ui::Widget::TextureResType::SpriteFrame);
    EXPECT_EQ(frameBox->getContentSize(), Size(24.0f, 20.0f));
}

TEST_F(CheckBoxTest, DisabledLookUsesTheDisabledPicturesWhenGiven)
{
    const std::string box = picture("box.png", 40, 40), cross = picture("cross.png", 30, 30);
    auto* check = CheckBox::create(box, "", cross, picture("box-off.png", 40, 40), picture("cross-off.png", 30, 30));
    scene->addChild(check);
    // Selected first, so that disabling has to swap two pictures, the background and the cross.
    check->setSelected(true);
    check->setEnabled(false);
    EXPECT_FALSE(check->getRendererBackground()->isVisible());
    EXPECT_TRUE(check->getRendererBackgroundDisabled()->isVisible());
    EXPECT_FALSE(check->getRendererFrontCross()->isVisible());
    EXPECT_TRUE(check->getRendererFrontCrossDisabled()->isVisible());
    // Enabling again must bring back the normal pair, with the selection kept.
    check->setEnabled(true);
    EXPECT_TRUE(check->getRendererBackground()->isVisible());
    EXPECT_TRUE(check->getRendererFrontCross()->isVisible());
    EXPECT_FALSE(check->getRendererFrontCrossDisabled()->isVisible());
}

}  // namespace
