// vorn::OverlayLayer: a colour layer over the whole window that darkens what lies beneath
// by showing itself at a set opacity, optionally after a short fade, and hands its
// subclasses the onShow / onClose hooks. Opacity changes are passed on to the direct
// children in proportion, so content fades in with the overlay. Main thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/base/Color.h"
#include "engine/scene/LayerColor.h"

namespace engine {
class Ref;
}

namespace vorn {

class OverlayLayer : public engine::LayerColor {
public:
    // Receives the layer itself.
    using Callback = std::function<void(engine::Ref*)>;

    static constexpr uint8_t kDefaultOpacity = 144;
    static constexpr float kDefaultDuration = 0.02f;
    // The fade of an animated close, seconds.
    static constexpr float kCloseFadeDuration = 0.1f;

    // Autoreleased, or null when the colour layer cannot be made.
    static OverlayLayer* create(const engine::Color4B& color, uint8_t opacity, float duration);

    // Transparent black, opacity 144, fade 0.02 s.
    bool init() override;
    // duration: seconds of the fade of an animated show.
    bool init(const engine::Color4B& color, uint8_t opacity, float duration);

    virtual void onShow() {}
    virtual void onClose() {}
    // Animated: fades to the overlay opacity, then shown and onShow() (no show callback).
    // Otherwise at once: shown, the show callback, onShow().
    virtual void show(bool animated);
    // Nothing unless shown. onClose() runs at once, also when a fade is still to run.
    virtual void close(bool animated);

    // Every opacity change through here (fade steps included) also sets the children's
    // displayed opacity to their own times opacity / overlay opacity (at most 1).
    void setOpacity(uint8_t opacity) override;

    void setChildrenVisible(bool visible);
    void setSyncOpecityChild(bool sync) { syncChildOpacity_ = sync; }
    void setOnShowCallback(Callback callback) { showCallback_ = std::move(callback); }
    void setOnCloseCallback(Callback callback) { closeCallback_ = std::move(callback); }

    void onCompleteShow();
    void onCompleteClose();

    bool isShown() const { return shown_; }
    uint8_t getOverlayOpacity() const { return overlayOpacity_; }
    float getFadeDuration() const { return fadeDuration_; }

protected:
    OverlayLayer() = default;

    // The layer's own opacity only; the children keep theirs.
    void setOwnOpacity(uint8_t opacity) { engine::LayerColor::setOpacity(opacity); }
    void setShown(bool shown) { shown_ = shown; }

private:
    void syncChildren(uint8_t opacity);

    uint8_t overlayOpacity_ = kDefaultOpacity;
    float fadeDuration_ = kDefaultDuration;
    bool shown_ = false;
    bool syncChildOpacity_ = true;
    Callback showCallback_;
    Callback closeCallback_;
};

}  // namespace vorn
