#include "engine/ui/TextInput.h"

#include "engine/events/Event.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Node.h"

namespace engine {
namespace ui {

namespace {

// Sent with the attaching TextInput as user data; every other attached input lets go.
constexpr const char* kFocusEvent = "engine.ui.textInputAttached";

// Tests in the node's own space, where its box starts at 0,0, so the node's position and scale are
// accounted for.
bool touchInside(const Node* node, const Vec2& world)
{
    const Size& size = node->getContentSize();
    return Rect(0.0f, 0.0f, size.width, size.height).containsPoint(node->convertToNodeSpace(world));
}

}  // namespace

TextInput::TextInput(Node* owner, Handlers handlers) : owner_(owner), handlers_(std::move(handlers)) {}

TextInput::~TextInput()
{
    removeListeners();
}

bool TextInput::attach()
{
    if (attached_) return false;
    EventDispatcher* dispatcher = owner_->getEventDispatcher();
    dispatcher->dispatchCustomEvent(kFocusEvent, this);
    attached_ = true;

    textListener_ = dispatcher->addCustomEventListener(GLView::EVENT_TEXT_INPUT, [this](EventCustom* event) {
        const auto* text = static_cast<const std::string*>(event->getUserData());
        if (attached_ && text && handlers_.insert) handlers_.insert(*text);
    });
    if (textListener_) textListener_->retain();
    focusListener_ = dispatcher->addCustomEventListener(kFocusEvent, [this](EventCustom* event) {
        if (attached_ && event->getUserData() != this) lose();
    });
    if (focusListener_) focusListener_->retain();

    keyListener_ = EventListenerKeyboard::create();
    keyListener_->retain();
    // Heard before every other key listener. While the input is attached the keys are the
    // typist's: none reaches the screen's shortcuts or its back key, except the return
    // that finishes, which goes on so the screen can take the finished text (its confirm).
    keyListener_->onKeyPressed = [this](KeyCode key, Event* event) {
        if (!attached_) return;
        if (key == KeyCode::Return || key == KeyCode::Enter) {
            if (handlers_.finish) handlers_.finish();
            return;
        }
        event->stopPropagation();
        if (key == KeyCode::Backspace && handlers_.deleteBackward) handlers_.deleteBackward();
    };
    keyListener_->onKeyReleased = [this](KeyCode key, Event* event) {
        if (!attached_) return;
        event->stopPropagation();
        // Escape (the back key) leaves the field, on release like the back action it stands for.
        if (key == KeyCode::Back) lose();
    };
    dispatcher->addEventListenerWithFixedPriority(keyListener_, -1);

    // Before every scene-graph listener, never claiming: it only watches where touches begin.
    touchListener_ = EventListenerTouchOneByOne::create();
    touchListener_->retain();
    touchListener_->onTouchBegan = [this](Touch* touch, Event*) {
        if (attached_ && !touchInside(owner_, touch->getLocation())) lose();
        return false;
    };
    dispatcher->addEventListenerWithFixedPriority(touchListener_, -1);
    return true;
}

bool TextInput::detach()
{
    if (!attached_) return false;
    // Cleared before the listeners go, so a callback that still arrives does nothing.
    attached_ = false;
    removeListeners();
    return true;
}

void TextInput::lose()
{
    if (!detach()) return;
    // Runs after the detach is complete, so the owner already sees itself as detached.
    if (handlers_.lost) handlers_.lost();
}

void TextInput::removeListeners()
{
    // Uses owner_, which must therefore outlive this object. Pointers are reset after release, so
    // the destructor can run this again after a detach.
    EventDispatcher* dispatcher = owner_->getEventDispatcher();
    EventListenerCustom* customs[] = {textListener_, focusListener_};
    for (EventListenerCustom* l : customs) {
        if (!l) continue;
        dispatcher->removeEventListener(l);
        l->release();
    }
    textListener_ = focusListener_ = nullptr;
    if (keyListener_) {
        dispatcher->removeEventListener(keyListener_);
        keyListener_->release();
        keyListener_ = nullptr;
    }
    if (touchListener_) {
        dispatcher->removeEventListener(touchListener_);
        touchListener_->release();
        touchListener_ = nullptr;
    }
}

}  // namespace ui
}  // namespace engine
