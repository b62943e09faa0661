// DesktopInput: a desktop player's keys and taps, delivered as the phone's touches and back
// key through the GL view, so they take the same paths (and meet the same refusals) as a
// finger. Keys:
//
//   A B C D, 1 2 3 4   tap the answer "a1".."a4" of the question layer
//   F H P N            tap the lifeline "help0" (50:50), "help1" (ask the audience),
//                      "help2" (call a friend), "help3" (change the question)
//   Enter, Space       tap the message box's confirm button, else an end dialog's first
//                      button (replay), else the welcome screen's start button
//   Escape             the back key
//
// Main thread only; the view is not owned.
#pragma once

#include <string>

#include "engine/base/Vec2.h"

namespace engine {
class GLView;
class Node;
}  // namespace engine

namespace desktop {

class DesktopInput {
public:
    explicit DesktopInput(engine::GLView* view) : view_(view) {}

    static bool isKeyName(const std::string& name);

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
};

}  // namespace desktop
