// ToastOverlay: the host's messages drawn over the game in the window, one at a time at
// the bottom centre of the visible area, as the phone shows its toasts. Each stays for its
// duration (short 2 s, long 3.5 s), fading in at its start and out over its last 0.4 s;
// messages posted while one shows wait in turn. It is the director's scene drawer while
// the window runs: the renderer draws the scene, then the toast on top.
// Main thread only.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "desktop/runner/HostMessages.h"
#include "engine/scene/SceneDrawer.h"

namespace engine {
class Label;
class LayerColor;
class Node;
class Renderer;
}  // namespace engine

namespace desktop {

class ToastOverlay : public engine::SceneDrawer {
public:
    static constexpr float kShortSeconds = 2.0f;
    static constexpr float kLongSeconds = 3.5f;
    static constexpr float kFadeInSeconds = 0.15f;
    static constexpr float kFadeOutSeconds = 0.4f;

    static float secondsFor(HostMessages::Duration duration);
    // The toast's opacity (0..1) `elapsed` seconds into a toast of `total` seconds.
    static float opacityAt(float elapsed, float total);

    explicit ToastOverlay(engine::Renderer* renderer) : renderer_(renderer) {}
    ~ToastOverlay() override;
    ToastOverlay(const ToastOverlay&) = delete;
    ToastOverlay& operator=(const ToastOverlay&) = delete;

    // Called with each message as it takes the screen.
    void setShownCallback(std::function<void(const HostMessages::Message&)> shown) { shown_ = std::move(shown); }

    void post(const HostMessages::Message& message);
    // Drops every toast and lets the nodes go (before the GL context goes).
    void clear();
    // Advances the toast on screen by `dt` seconds; the next one takes its place when it is over.
    void update(float dt);
    // The text on screen now; "" when none.
    std::string showing() const { return active_ ? current_.text : std::string(); }
    std::size_t waiting() const { return queue_.size(); }

    void drawScene(engine::Scene* scene) override;
    void pushClipRects(const std::vector<engine::Rect>& worldRects) override;
    void popClip() override;

private:
    void start(const HostMessages::Message& message);
    // Makes the nodes once and lays the current text out; false when no font can be had.
    bool layOut();

    engine::Renderer* renderer_;  // not owned
    std::deque<HostMessages::Message> queue_;
    HostMessages::Message current_;
    bool active_ = false;
    bool laidOut_ = false;
    float elapsed_ = 0.0f;
    float total_ = 0.0f;
    engine::Node* root_ = nullptr;  // retained; never added to a scene
    engine::LayerColor* background_ = nullptr;  // children of root_
    engine::Label* label_ = nullptr;
    std::function<void(const HostMessages::Message&)> shown_;
};

}  // namespace desktop
