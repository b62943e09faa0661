/*
 * Types into edit boxes through the view and checks the resulting text and the delegate calls. A
 * box takes typed text only while it is being edited, which starts with a tap or openKeyboard.
 * Editing ends with Return, closeKeyboard or a touch elsewhere. The boxes in a test share one
 * recorder, so its list shows the order of calls across boxes.
 */
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/events/KeyCode.h"
#include "engine/scene/GLView.h"
#include "engine/text/Label.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/EditBoxDelegate.h"
#include "engine/ui/Scale9Sprite.h"

using namespace engine;
using engine::ui::EditBox;

namespace {

// Records what the delegate hears, in order.
struct Recorder : ui::EditBoxDelegate {
    void editBoxEditingDidBegin(EditBox*) override { calls.push_back("begin"); }
    // The text is stored with the call, so a test can check what the delegate was told at that
    // moment.
    void editBoxTextChanged(EditBox*, const std::string& text) override { calls.push_back("change:" + text); }
    void editBoxReturn(EditBox*) override { calls.push_back("return"); }
    void editBoxEditingDidEnd(EditBox*) override { calls.push_back("end"); }
    std::vector<std::string> calls;
};

class EditBoxTest : public WidgetFixture {
protected:
    // Each box gets the same delegate by address. The recorder is a fixture member, so it lasts
    // for the whole test body.
    EditBox* addBox(const Vec2& position)
    {
        EditBox* box = EditBox::create(Size(300.0f, 40.0f), picture("field.png", 30, 30));
        box->setPosition(position);
        box->setFont("arialbd.ttf", 20.0f);
        box->setPlaceholderFont("arialbd.ttf", 20.0f);
        box->setDelegate(&recorder);
        scene->addChild(box);
        return box;
    }

    // Text goes to the view, not to a box, so whichever box is being edited receives it. The frame
    // step follows before anything is checked.
    void type(const std::string& text)
    {
        engine().view()->handleText(text);
        engine().step();
    }

    Recorder recorder;
};

TEST_F(EditBoxTest, MaximumLengthCapsTheTextAndReturnIsReported)
{
    EditBox* box = addBox(Vec2(400.0f, 240.0f));
    // The limit counts characters, not bytes. "Việt" is four characters, leaving room for the
    // space and the "N".
    box->setMaxLength(6);
    box->setInputMode(EditBox::InputMode::SingleLine);
    box->setReturnType(EditBox::KeyboardReturnType::Done);
    // The numeric values of both enums are pinned here.
    EXPECT_EQ(int(box->getInputMode()), 6);
    EXPECT_EQ(int(box->getReturnType()), 1);

    engine().tap(box);
    EXPECT_TRUE(box->isEditing());
    type(u8"Việt");
    type(u8" Nam");  // two characters fit, "am" does not
    type("xyz");     // already full: nothing changes
    EXPECT_EQ(box->getText(), u8"Việt N");
    engine().pressKey(KeyCode::Backspace);
    EXPECT_EQ(box->getText(), u8"Việt ");
    engine().pressKey(KeyCode::Return);
    EXPECT_FALSE(box->isEditing());

    // "xyz" leaves no entry because the text did not change. Return is reported before the end of
    // editing.
    const std::vector<std::string> expected = {
        "begin", u8"change:Việt", u8"change:Việt N", u8"change:Việt ", "return", "end",
    };
    EXPECT_EQ(recorder.calls, expected);
    // Not editing any more: typing goes nowhere.
    type("!");
    EXPECT_EQ(box->getText(), u8"Việt ");
}

TEST_F(EditBoxTest, InputModesFilterWhatIsTyped)
{
    struct Case {
        EditBox::InputMode mode;
        std::string typed, kept;
    };
    // Filtering drops single characters and keeps the rest: "3.5kg" becomes "3.5", and the letter
    // inside the phone number goes while its spaces and brackets stay.
    const Case cases[] = {
        {EditBox::InputMode::SingleLine, "ab\ncd\r", "abcd"},
        {EditBox::InputMode::Any, "ab\ncd", "ab\ncd"},
        {EditBox::InputMode::Numeric, u8"1a2ệ3", "123"},
        {EditBox::InputMode::Decimal, "3.5kg", "3.5"},
        {EditBox::InputMode::PhoneNumber, "+84 (90) x1", "+84 (90) 1"},
    };
    EditBox* box = addBox(Vec2(400.0f, 240.0f));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // One box serves all cases, so the text of the previous case is cleared before the mode
        // changes.
        box->setText("");
        box->setInputMode(c.mode);
        box->openKeyboard();
        type(c.typed);
        EXPECT_EQ(box->getText(), c.kept);
        box->closeKeyboard();
    }
}

TEST_F(EditBoxTest, ATouchElsewhereOrAnotherBoxEndsEditingWithoutReturn)
{
    EditBox* first = addBox(Vec2(400.0f, 300.0f));
    EditBox* second = addBox(Vec2(400.0f, 150.0f));
    engine().tap(first);
    engine().tap(second);
    EXPECT_FALSE(first->isEditing());
    EXPECT_TRUE(second->isEditing());
    type("b");
    EXPECT_EQ(first->getText(), "");
    EXPECT_EQ(second->getText(), "b");
    engine().tapAt(Vec2(20.0f, 20.0f));
    EXPECT_FALSE(second->isEditing());
    // The first box ends before the second begins, and no "return" appears, since neither box was
    // left with the Return key.
    const std::vector<std::string> expected = {"begin", "end", "begin", "change:b", "end"};
    EXPECT_EQ(recorder.calls, expected);
}

TEST_F(EditBoxTest, PlaceholderShowsWhileEmptyAndCodeChangesAreSilent)
{
    EditBox* box = addBox(Vec2(400.0f, 240.0f));
    box->setPlaceHolder(u8"nhập tên");
    box->setPlaceholderFontColor(Color3B::WHITE);
    box->setFontColor(Color3B::BLACK);
    EXPECT_TRUE(box->getPlaceholderLabel()->isVisible());
    EXPECT_FALSE(box->getTextLabel()->isVisible());
    box->setMaxLength(3);
    // The length limit applies to text set from code as well, cutting six characters to three.
    box->setText("abcdef");
    EXPECT_EQ(box->getText(), "abc");
    EXPECT_FALSE(box->getPlaceholderLabel()->isVisible());
    EXPECT_EQ(box->getTextLabel()->getTextColor(), Color4B::BLACK);
    EXPECT_TRUE(recorder.calls.empty());
    // The background is stretched to the box.
    EXPECT_EQ(box->getBackground()->getPreferredSize(), Size(300.0f, 40.0f));
}

}  // namespace
