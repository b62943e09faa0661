/*
 * Keeps one current message and a queue, and draws the current one after the game's scene. post()
 * either starts a message or queues it, and update() ages it and starts the next when its time is
 * up. Starting only resets the clock and flags; the nodes are made and laid out by the first
 * drawScene() that needs them. Each later draw just sets opacities from the elapsed time.
 */
#include "desktop/runner/ToastOverlay.h"

#include <algorithm>

#include "engine/base/AffineTransform.h"
#include "engine/base/Log.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/text/Label.h"

namespace desktop {
namespace {

constexpr const char* kFont = "fonts/arialbd.ttf";
constexpr float kFontSize = 24.0f;
constexpr float kPadding = 14.0f;
// Of the visible area: the widest a line may run, and where the toast's centre sits.
constexpr float kMaxWidthShare = 0.8f;
constexpr float kHeightShare = 0.12f;
constexpr float kBackgroundOpacity = 0.8f;

}  // namespace

float ToastOverlay::secondsFor(HostMessages::Duration duration)
{
    return duration == HostMessages::Duration::Long ? kLongSeconds : kShortSeconds;
}

// The lower of two ramps wins. For a 2 s toast, 0.075 s in gives 0.5 from the fade-in, and 1.8 s
// gives 0.5 from the fade-out; between the fades both exceed 1 and are clamped.
float ToastOverlay::opacityAt(float elapsed, float total)
{
    if (elapsed < 0.0f || elapsed >= total) return 0.0f;
    const float in = elapsed / kFadeInSeconds;
    const float out = (total - elapsed) / kFadeOutSeconds;
    return std::clamp(std::min(in, out), 0.0f, 1.0f);
}

ToastOverlay::~ToastOverlay()
{
    clear();
}

void ToastOverlay::clear()
{
    queue_.clear();
    active_ = false;
    laidOut_ = false;
    // The children go with root_, so their pointers are nulled too; a later post() still works
    // because layOut() builds new nodes.
    if (root_) root_->release();
    root_ = nullptr;
    background_ = nullptr;
    label_ = nullptr;
}

void ToastOverlay::post(const HostMessages::Message& message)
{
    if (!active_) start(message);
    else queue_.push_back(message);
}

void ToastOverlay::start(const HostMessages::Message& message)
{
    current_ = message;
    active_ = true;
    laidOut_ = false;
    elapsed_ = 0.0f;
    total_ = secondsFor(message.duration);
    if (shown_) shown_(current_);
}

void ToastOverlay::update(float dt)
{
    if (!active_) return;
    elapsed_ += dt;
    if (elapsed_ < total_) return;
    active_ = false;
    if (!queue_.empty()) {
        // The next one starts where this one ended, not on the frame after it.
        const float over = elapsed_ - total_;
        // Copied because pop_front() destroys the queued element while start() takes a reference.
        const HostMessages::Message next = queue_.front();
        queue_.pop_front();
        start(next);
        // Must follow start(), which zeroes the clock: a 2 s toast ended at 2.05 s puts the next
        // at 0.05 s. One call starts at most one message, however large dt is.
        elapsed_ = over;
    }
}

bool ToastOverlay::layOut()
{
    if (!root_) {
        background_ = engine::LayerColor::create(engine::Color4B(30, 30, 30, 255));
        label_ = engine::Label::createWithTTF("", kFont, kFontSize);
        if (!background_ || !label_) {
            engine::log("desktop: cannot make the toast (font %s); messages only go to the terminal", kFont);
            // With root_ still null, the next draw tries again; update() keeps timing messages
            // meanwhile.
            background_ = nullptr;
            label_ = nullptr;
            return false;
        }
        root_ = engine::Node::create();
        // No scene holds this node, so this reference keeps it alive between frames until clear().
        root_->retain();
        root_->addChild(background_, 0);
        root_->addChild(label_, 1);
        label_->setTextColor(engine::Color4B(255, 255, 255, 255));
        label_->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    }
    const engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    label_->setMaxLineWidth(visible.width * kMaxWidthShare);
    label_->setString(current_.text);
    const engine::Size text = label_->getContentSize();
    const engine::Vec2 centre(origin.x + visible.width / 2.0f, origin.y + visible.height * kHeightShare);
    label_->setPosition(centre);
    background_->changeWidthAndHeight(text.width + 2 * kPadding, text.height + 2 * kPadding);
    // Places the box by its lower-left corner: 200 x 30 text centred at (400, 60) gives a 228 x 58
    // box at (286, 31).
    background_->setPosition(centre - engine::Vec2(text.width / 2.0f + kPadding, text.height / 2.0f + kPadding));
    laidOut_ = true;
    return true;
}

void ToastOverlay::drawScene(engine::Scene* scene)
{
    renderer_->drawScene(scene);
    if (!active_ || (!laidOut_ && !layOut())) return;
    const float opacity = opacityAt(elapsed_, total_);
    label_->setOpacity(static_cast<std::uint8_t>(255.0f * opacity));
    background_->setOpacity(static_cast<std::uint8_t>(255.0f * opacity * kBackgroundOpacity));
    root_->visit(renderer_, engine::AffineTransform::IDENTITY, 0);
    renderer_->render();
}

void ToastOverlay::pushClipRects(const std::vector<engine::Rect>& worldRects)
{
    renderer_->pushClipRects(worldRects);
}

void ToastOverlay::popClip()
{
    renderer_->popClip();
}

}  // namespace desktop
