// The keys while a text widget has the focus: they are the typist's. A screen's back
// action (a scene-graph listener, on release) and a desktop's shortcuts (a listener after
// the scene graph) hear none of them, except the return that finishes the text; escape
// leaves the field, and once it is left the keys reach the screen again.
#include <functional>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/KeyCode.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/TextField.h"

using namespace engine;

namespace {

struct Focusable {
    const char* name;
    // Adds the widget to the scene and gives it the focus; returns it.
    std::function<Node*(WidgetFixture&, Scene*)> focus;
    std::function<std::string(Node*)> text;
    std::function<bool(Node*)> focused;
};

class TextInputRoutingTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        // The screen's back action: a scene-graph listener, like every scene's.
        auto* back = EventListenerKeyboard::create();
        back->onKeyReleased = [this](KeyCode key, Event*) { heard.push_back("back:" + std::to_string(int(key))); };
        scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(back, scene);
        // A desktop's shortcuts: after the scene graph.
        shortcuts = EventListenerKeyboard::create();
        shortcuts->onKeyPressed = [this](KeyCode key, Event*) { heard.push_back("key:" + std::to_string(int(key))); };
        scene->getEventDispatcher()->addEventListenerWithFixedPriority(shortcuts, 1);
    }

    void TearDown() override
    {
        Director::getInstance()->getEventDispatcher()->removeEventListener(shortcuts);
        WidgetFixture::TearDown();
    }

    void type(const std::string& text)
    {
        engine().view()->handleText(text);
        engine().step();
    }

    void stroke(KeyCode key)
    {
        engine().pressKey(key);
        engine().releaseKey(key);
    }

    EventListenerKeyboard* shortcuts = nullptr;
    std::vector<std::string> heard;
};

const Focusable kWidgets[] = {
    {"TextField",
     [](WidgetFixture&, Scene* scene) -> Node* {
         auto* field = ui::TextField::create("", "arialbd.ttf", 30.0f);
         scene->addChild(field);
         field->attachWithIME();
         return field;
     },
     [](Node* n) { return static_cast<ui::TextField*>(n)->getString(); },
     [](Node* n) { return static_cast<ui::TextField*>(n)->isAttached(); }},
    {"EditBox",
     [](WidgetFixture&, Scene* scene) -> Node* {
         auto* box = ui::EditBox::create(Size(300.0f, 40.0f), static_cast<ui::Scale9Sprite*>(nullptr));
         box->setFont("arialbd.ttf", 20.0f);
         scene->addChild(box);
         box->openKeyboard();
         return box;
     },
     [](Node* n) { return static_cast<ui::EditBox*>(n)->getText(); },
     [](Node* n) { return static_cast<ui::EditBox*>(n)->isEditing(); }},
};

TEST_F(TextInputRoutingTest, FocusedKeysStayInTheFieldAndEscapeLeavesIt)
{
    for (const Focusable& w : kWidgets) {
        SCOPED_TRACE(w.name);
        heard.clear();
        Node* widget = w.focus(*this, scene);
        ASSERT_TRUE(w.focused(widget));
        // "Lan Anh" typed as the window sends it: each key's press and release, and its text.
        for (const char* letter : {"L", "a", "n", " ", "A", "n", "h", "x"}) {
            const char c = letter[0];
            const KeyCode key = c == ' ' ? KeyCode::Space
                                         : KeyCode(int(KeyCode::A) + (c | 0x20) - 'a');
            engine().pressKey(key);
            type(letter);
            engine().releaseKey(key);
        }
        stroke(KeyCode::Backspace);  // the typo
        EXPECT_EQ(w.text(widget), "Lan Anh");
        type(u8"Thủy");
        stroke(KeyCode::Backspace);  // a whole letter with its marks
        EXPECT_EQ(w.text(widget), u8"Lan AnhThủ");
        EXPECT_TRUE(w.focused(widget));
        EXPECT_TRUE(heard.empty()) << heard.front();

        stroke(KeyCode::Escape);
        EXPECT_FALSE(w.focused(widget));
        EXPECT_TRUE(heard.empty()) << "the escape that left the field reached the screen";
        // Left: the keys are the screen's again, and typing goes nowhere.
        stroke(KeyCode::Backspace);
        type("z");
        EXPECT_EQ(w.text(widget), u8"Lan AnhThủ");
        EXPECT_EQ(heard, std::vector<std::string>({"key:7", "back:7"}));
        widget->removeFromParent();
    }
}

TEST_F(TextInputRoutingTest, ReturnFinishesAndGoesOnToTheScreen)
{
    for (const Focusable& w : kWidgets) {
        SCOPED_TRACE(w.name);
        heard.clear();
        Node* widget = w.focus(*this, scene);
        type("Ann");
        stroke(KeyCode::Return);
        EXPECT_FALSE(w.focused(widget));
        EXPECT_EQ(w.text(widget), "Ann");
        // The shortcuts take it as the screen's confirm; the back action ignores it.
        EXPECT_EQ(heard, std::vector<std::string>({"key:10", "back:10"}));
        widget->removeFromParent();
    }
}

}  // namespace
