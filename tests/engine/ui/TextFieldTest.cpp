/*
 * Sends text, keys and touches to a text field in a running scene and checks its string, its label
 * and the events it sends. Text reaches the field only while it is attached, which a tap or
 * attachWithIME starts and which Return, a touch elsewhere or leaving the scene ends. Event kinds
 * are logged as integers, so a test can compare their order.
 */
#include <vector>

#include "WidgetFixture.h"
#include "engine/events/KeyCode.h"
#include "engine/scene/GLView.h"
#include "engine/text/Label.h"
#include "engine/ui/TextField.h"

using namespace engine;
using engine::ui::TextField;

namespace {

class TextFieldTest : public WidgetFixture {
protected:
    TextField* addField()
    {
        TextField* field = TextField::create(u8"nhập tên", "arialbd.ttf", 30.0f);
        // Switched off so that the field keeps the box set next instead of following its text.
        field->ignoreContentAdaptWithSize(false);
        field->setContentSize(Size(240.0f, 100.0f));
        field->setTextHorizontalAlignment(TextHAlignment::CENTER);
        field->setTextVerticalAlignment(TextVAlignment::CENTER);
        field->setTextColor(Color4B::BLACK);
        field->setPosition(400.0f, 240.0f);
        field->addEventListener([this](Ref*, TextField::EventType type) { events.push_back(int(type)); });
        scene->addChild(field);
        return field;
    }

    void type(const std::string& text)
    {
        // Goes to the view and names no field, so whether the text arrives depends on attachment.
        engine().view()->handleText(text);
        engine().step();
    }

    std::vector<int> events;
};

TEST_F(TextFieldTest, TapAttachesTypingInsertsBackspaceDeletesReturnDetaches)
{
    TextField* field = addField();
    EXPECT_EQ(field->getTextRenderer()->getString(), u8"nhập tên");  // placeholder while empty
    type("ignored");  // not attached yet
    EXPECT_EQ(field->getString(), "");

    engine().tap(field);
    EXPECT_TRUE(field->isAttached());
    type("Ann");
    engine().pressKey(KeyCode::Backspace);
    EXPECT_EQ(field->getString(), "An");
    EXPECT_EQ(field->getTextRenderer()->getString(), "An");
    EXPECT_EQ(field->getTextRenderer()->getTextColor(), Color4B::BLACK);
    engine().pressKey(KeyCode::Return);
    EXPECT_FALSE(field->isAttached());
    // Attach, insert, delete, detach. "Ann" arrives in one piece and so counts as one insertion.
    EXPECT_EQ(events, std::vector<int>({0, 2, 3, 1}));
    // Fixed size: the text is laid out in the field's box.
    EXPECT_EQ(field->getContentSize(), Size(240.0f, 100.0f));
    EXPECT_EQ(field->getTextRenderer()->getDimensions(), Size(240.0f, 100.0f));
}

TEST_F(TextFieldTest, MaximumLengthAndCodeChangesAreSilent)
{
    TextField* field = addField();
    field->setMaxLengthEnabled(true);
    field->setMaxLength(3);
    field->setString("abcdef");
    EXPECT_EQ(field->getString(), "abc");
    EXPECT_TRUE(events.empty());
    field->setString("");
    field->attachWithIME();
    type(u8"ờ ơi");
    // The limit counts characters, not UTF-8 bytes: these three take more than three bytes, and
    // only the fourth is cut.
    EXPECT_EQ(field->getString(), u8"ờ ơ");
    // A touch elsewhere detaches it.
    engine().tapAt(Vec2(10.0f, 10.0f));
    EXPECT_FALSE(field->isAttached());
    EXPECT_EQ(events, std::vector<int>({0, 2, 1}));
}

TEST_F(TextFieldTest, LeavingTheSceneDetaches)
{
    TextField* field = addField();
    field->attachWithIME();
    // Removal drops the scene's reference, so this one keeps the field alive for the checks until
    // the release below.
    field->retain();
    field->removeFromParent();
    EXPECT_FALSE(field->isAttached());
    type("x");
    EXPECT_EQ(field->getString(), "");
    field->release();
}

}  // namespace
