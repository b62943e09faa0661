// TextInput: the keyboard link of one text widget. While attached it hears the text the
// window types (the GL view's text-input event) and the editing keys: backspace deletes,
// return or enter finishes, the back key (escape) leaves. Every other key is held back
// from the rest of the screen while attached, so typing never works the screen's
// shortcuts or its back key; the finishing return alone goes on. A touch that begins
// outside the widget detaches it, and
// attaching one input detaches every other, so at most one widget edits at a time.
// Nothing is heard while detached. Owned by its widget; main thread only.
#pragma once

#include <functional>
#include <string>

namespace engine {

class EventListenerCustom;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Node;

namespace ui {

class TextInput {
public:
    struct Handlers {
        std::function<void(const std::string& utf8)> insert;
        std::function<void()> deleteBackward;
        std::function<void()> finish;  // return or enter
        // Detached by a touch elsewhere, the back key or another input attaching (not by
        // detach()).
        std::function<void()> lost;
    };

    // `owner` is the widget: touches inside its box keep the input attached.
    TextInput(Node* owner, Handlers handlers);
    ~TextInput();
    TextInput(const TextInput&) = delete;
    TextInput& operator=(const TextInput&) = delete;

    // False when already attached.
    bool attach();
    // False when not attached.
    bool detach();
    bool isAttached() const { return attached_; }

private:
    void removeListeners();
    void lose();

    Node* owner_;  // not retained: it owns this
    Handlers handlers_;
    bool attached_ = false;
    EventListenerCustom* textListener_ = nullptr;   // registered while attached
    EventListenerCustom* focusListener_ = nullptr;
    EventListenerKeyboard* keyListener_ = nullptr;
    EventListenerTouchOneByOne* touchListener_ = nullptr;
};

}  // namespace ui
}  // namespace engine
