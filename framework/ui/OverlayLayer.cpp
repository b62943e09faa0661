#include "framework/ui/OverlayLayer.h"

#include <cmath>
#include <new>

#include "action/fluxion/Fluxion.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/ScopedRetain.h"

namespace vorn {

namespace fx = action::fluxion;

OverlayLayer* OverlayLayer::create(const engine::Color4B& color, uint8_t opacity, float duration)
{
    return engine::finishCreate(new (std::nothrow) OverlayLayer(),
                                [&](OverlayLayer* layer) { return layer->init(color, opacity, duration); });
}

bool OverlayLayer::init() { return init(engine::Color4B(0, 0, 0, 0), kDefaultOpacity, kDefaultDuration); }

bool OverlayLayer::init(const engine::Color4B& color, uint8_t opacity, float duration)
{
    if (!initWithColor(color)) return false;
    overlayOpacity_ = opacity;
    fadeDuration_ = duration;
    syncChildOpacity_ = true;
    setLocalZOrder(200);
    setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    setPosition(engine::Vec2(0.0f, 0.0f));
    setOwnOpacity(0);
    return true;
}

void OverlayLayer::show(bool animated)
{
    stopAllActions();
    if (animated) {
        setOwnOpacity(0);
        runAction(fx::ActionInterval<engine::FadeTo>(fadeDuration_, overlayOpacity_) >>
                  fx::Action<engine::CallFunc>([this] {
                      shown_ = true;
                      onShow();
                  }));
        return;
    }
    setOwnOpacity(overlayOpacity_);
    shown_ = true;
    engine::ScopedRetain hold(this);  // the callback may remove this layer
    if (showCallback_) showCallback_(this);
    onShow();
}

void OverlayLayer::close(bool animated)
{
    if (!shown_) return;
    if (animated) {
        runAction(fx::ActionInterval<engine::FadeTo>(kCloseFadeDuration, uint8_t(0)) >>
                  fx::Action<engine::CallFunc>([this] { shown_ = false; }));
    } else {
        setOwnOpacity(0);
        shown_ = false;
    }
    onClose();
}

void OverlayLayer::setOpacity(uint8_t opacity)
{
    if (syncChildOpacity_) syncChildren(opacity);
    setOwnOpacity(opacity);
}

// The engine derives a child's displayed opacity as own x parent / 255; the parent value
// is chosen so that the result is own x ratio cut to a whole number. Cascading stays off:
// turning it off again would reset the children to their own opacity.
void OverlayLayer::syncChildren(uint8_t opacity)
{
    double ratio = overlayOpacity_ > 0 ? double(opacity) / overlayOpacity_ : 1.0;
    if (ratio > 1.0) ratio = 1.0;
    for (engine::Node* child : getChildren()) {
        const int own = child->getOpacity();
        const int target = int(own * ratio);
        const int parent = own > 0 ? int(std::ceil(target * 255.0 / own)) : 255;
        child->updateDisplayedOpacity(uint8_t(parent > 255 ? 255 : parent));
    }
}

void OverlayLayer::setChildrenVisible(bool visible)
{
    for (engine::Node* child : getChildren()) child->setVisible(visible);
}

void OverlayLayer::onCompleteShow()
{
    shown_ = true;
    engine::ScopedRetain hold(this);  // the callback may remove this layer
    if (showCallback_) showCallback_(this);
    onShow();
}

void OverlayLayer::onCompleteClose()
{
    shown_ = false;
    engine::ScopedRetain hold(this);  // the callback may remove this layer
    if (closeCallback_) closeCallback_(this);
    onClose();
}

}  // namespace vorn
