/*
 * Drives a group of four radio buttons by taps and from code, and checks which one is selected and
 * which events go out. The listeners installed in SetUp append to two logs, one of group indices
 * and one of button changes, so a test compares whole sequences and a silent change shows as an
 * empty log. Selection is read both from the group and from the buttons, because the two have to
 * agree.
 */
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/ui/RadioButton.h"
#include "engine/ui/RadioButtonGroup.h"

using namespace engine;
using engine::ui::RadioButton;
using engine::ui::RadioButtonGroup;

namespace {

class RadioButtonGroupTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        // Must run first: it creates the scene that the group and the buttons are added to.
        WidgetFixture::SetUp();
        const std::string box = picture("box.png", 60, 30), cross = picture("cross.png", 60, 30);
        group = RadioButtonGroup::create();
        group->setName("radioGroup");
        scene->addChild(group);
        group->addEventListener([this](RadioButton* button, int index, RadioButtonGroup::EventType type) {
            EXPECT_EQ(int(type), 0);
            // The group has to be up to date before it notifies, so the index already resolves to
            // the button passed along.
            EXPECT_EQ(group->getRadioButtonByIndex(index), button);
            groupEvents.push_back(index);
        });
        for (int i = 0; i < 4; ++i) {
            RadioButton* button = RadioButton::create(box, cross);
            // Gives y = 400, 320, 240 and 160. The pictures are 30 high, so no two buttons overlap
            // and a tap reaches just one.
            button->setPosition(400.0f, 400.0f - 80.0f * float(i));
            button->addEventListener([this, i](RadioButton*, RadioButton::EventType type) {
                buttonEvents.push_back(std::to_string(i) + (type == RadioButton::EventType::Selected ? "+" : "-"));
            });
            scene->addChild(button);
            group->addRadioButton(button);
            // The group selects the first button it receives, so without this button 0 would start
            // selected.
            button->setSelected(false);  // as a question layer starts: nothing chosen
            buttons.push_back(button);
        }
    }

    // Asks the buttons rather than the group, which exposes a button left selected behind the
    // group's index.
    int selectedCount() const
    {
        int n = 0;
        for (RadioButton* b : buttons) n += b->isSelected() ? 1 : 0;
        return n;
    }

    RadioButtonGroup* group = nullptr;
    std::vector<RadioButton*> buttons;
    std::vector<int> groupEvents;
    std::vector<std::string> buttonEvents;
};

TEST_F(RadioButtonGroupTest, TapsSendTheNewIndexAndKeepExactlyOneSelected)
{
    EXPECT_EQ(group->getSelectedButtonIndex(), -1);
    EXPECT_EQ(selectedCount(), 0);

    engine().tap(buttons[1]);
    EXPECT_EQ(groupEvents, std::vector<int>({1}));
    EXPECT_EQ(group->getSelectedButtonIndex(), 1);
    EXPECT_EQ(selectedCount(), 1);

    engine().tap(buttons[3]);
    EXPECT_EQ(groupEvents, std::vector<int>({1, 3}));
    EXPECT_EQ(selectedCount(), 1);
    EXPECT_TRUE(buttons[3]->isSelected());
    // The old button reports its loss before the new one reports its gain, while the group sends a
    // single event, for the new index.
    EXPECT_EQ(buttonEvents, std::vector<std::string>({"1+", "1-", "3+"}));

    // A selected radio button ignores another tap on itself.
    engine().tap(buttons[3]);
    EXPECT_EQ(groupEvents.size(), 2u);
    EXPECT_TRUE(buttons[3]->isSelected());
}

TEST_F(RadioButtonGroupTest, SelectingFromCodeSendsNothing)
{
    group->setSelectedButton(2);
    EXPECT_TRUE(buttons[2]->isSelected());
    group->setSelectedButton(buttons[0]);
    EXPECT_TRUE(buttons[0]->isSelected());
    EXPECT_FALSE(buttons[2]->isSelected());
    buttons[3]->setSelected(true);
    EXPECT_EQ(group->getSelectedButtonIndex(), 3);
    EXPECT_EQ(selectedCount(), 1);
    // Unselecting the button itself empties the selection even though this group refuses -1
    // through setSelectedButton.
    buttons[3]->setSelected(false);
    EXPECT_EQ(group->getSelectedButtonIndex(), -1);
    EXPECT_TRUE(groupEvents.empty());
    EXPECT_TRUE(buttonEvents.empty());

    // After a code change, a tap on the button selected from code is still ignored.
    group->setSelectedButton(1);
    engine().tap(buttons[1]);
    EXPECT_TRUE(groupEvents.empty());
}

TEST_F(RadioButtonGroupTest, NoSelectionAllowedOrNot)
{
    // Not allowed (the default): the first button added to an empty group is selected, and
    // "none" from code is refused.
    auto* fresh = RadioButtonGroup::create();
    auto* a = RadioButton::create(picture("a.png", 10, 10), "");
    auto* b = RadioButton::create(picture("a.png", 10, 10), "");
    fresh->addRadioButton(a);
    fresh->addRadioButton(b);
    EXPECT_TRUE(a->isSelected());
    fresh->setSelectedButton(-1);
    EXPECT_EQ(fresh->getSelectedButtonIndex(), 0);
    // Removing the selected button passes the selection on.
    fresh->removeRadioButton(a);
    EXPECT_TRUE(b->isSelected());
    EXPECT_EQ(a->getGroup(), nullptr);

    fresh->setAllowedNoSelection(true);
    fresh->setSelectedButton(-1);
    EXPECT_EQ(fresh->getSelectedButtonIndex(), -1);
    EXPECT_FALSE(b->isSelected());
}

TEST_F(RadioButtonGroupTest, ButtonsOutliveTheirGroup)
{
    // The button is a child of the scene, not of the group, so removing the group leaves it alive.
    RadioButton* button = buttons[0];
    group->removeFromParent();
    engine().step();  // the group goes with the frame's pool
    EXPECT_EQ(button->getGroup(), nullptr);
    engine().tap(button);
    EXPECT_TRUE(button->isSelected());
    EXPECT_EQ(buttonEvents, std::vector<std::string>({"0+"}));
}

}  // namespace
