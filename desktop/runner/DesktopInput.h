// DesktopInput: a desktop player's keys and taps, delivered as the phone's touches and back
// key through the GL view, so they take the same paths (and meet the same refusals) as a
// finger. Keys:
//
//   A B C D, 1 2 3 4   tap the answer A to D of the question on screen
//   F H P N            tap a lifeline's box: each one's key is in kLifelines (50:50,
//                      ask the audience, call a friend, change the question)
//   Enter, Space       tap the message box's confirm button, else the name entry's OK,
//                      else an end dialog's first button (replay), else the welcome
//                      screen's start button
//   Escape             the back key
//
// In a window the keys come through the engine's keyboard events (listenToKeys), heard
// after every screen listener: while a text field has the focus it keeps the keys it
// types, and the shortcuts never see them.
// Main thread only; the view is not owned.
#pragma once

#include <string>

#include "engine/base/Vec2.h"

namespace engine {
class EventListenerKeyboard;
class GLView;
class Node;
enum class KeyCode : int;
}  // namespace engine

namespace desktop {

class DesktopInput {
public:
    explicit DesktopInput(engine::GLView* view) : view_(view) {}
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    static bool isKeyName(const std::string& name);
    // The key name press() takes for a key the window delivers; "" for keys that are no
    // shortcut (Escape is not one: it reaches the game as the back key by itself).
    static std::string keyNameFor(engine::KeyCode key);

    // Presses the shortcut of every key the director's dispatcher hears, after the screen's
    // own listeners, until this object goes. Once.
    void listenToKeys();

    // A touch down and up at a design point, delivered on the next frame.
    void tap(const engine::Vec2& designPoint);
    // A tap at the centre of `node`.
    void tap(const engine::Node* node);
    // The key's tap or back key. False (logged) when the key has nothing to act on.
    bool press(const std::string& key);
    // Taps the right (or the first visible wrong) answer of the question on screen. False
    // (logged) when no question with a known right answer is on screen, or the tap would
    // do nothing: the answers take no taps, or a dialog over them takes it.
    bool pick(bool right);

private:
    // What a key taps on the running scene; null when nothing.
    const engine::Node* target(const std::string& key) const;

    engine::GLView* view_;
    engine::EventListenerKeyboard* keys_ = nullptr;  // retained while registered
};

}  // namespace desktop
