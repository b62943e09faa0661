// BaseDialogLayer: the modal dialog base. While shown it takes, through a swallowing touch
// listener, every touch its own widgets (which lie above it) do not take. It can build the
// standard frame: a nine-slice background "bg" centred on the visible area, with an
// optional close button "closeX" at its top-right corner. Closing either removes it from
// its parent or parks it, invisible, below the visible area for another show.
#pragma once

#include <string>

#include "engine/base/Size.h"
#include "framework/ui/OverlayLayer.h"

namespace engine {
class EventListenerTouchOneByOne;
namespace ui {
class Scale9Sprite;
}
}  // namespace engine

class BaseDialogLayer : public vorn::OverlayLayer {
public:
    static constexpr int kBackgroundTag = 200;

    // Code-built frame; null when the overlay cannot be made.
    static BaseDialogLayer* create(const std::string& background, const std::string& closeImage,
                                   const engine::Size& closeOffset);

    BaseDialogLayer() = default;
    ~BaseDialogLayer() override;

    // The frame of "ui"."dialog" in the configuration; the dialog waits below the visible area.
    bool init() override;
    using OverlayLayer::init;

    // removeOnClose: whether the next close removes the dialog from its parent. Never animated.
    void show(bool removeOnClose) override;
    void onShow() override;
    void onClose() override;
    // A dialog removed for good while open (some are removed rather than closed) has closed.
    void cleanup() override;

    // An empty background gives a bare overlay at (0, 0). The close button is the one image
    // (pressed zoom on), anchored at its top-right corner, closeOffset in from the
    // background's top-right corner.
    virtual bool init(const std::string& background, const std::string& closeImage, const engine::Size& closeOffset);

    bool isRemoveOnClose() const { return removeOnClose_; }

protected:
    // Never null: a picture that does not load leaves an empty sprite, so content and the
    // close button still have their parent.
    static engine::ui::Scale9Sprite* makeBackground(const std::string& image);
    void unregisterTouchListener();

private:
    // The name the trace gives the dialog: its node name, else its class.
    std::string traceName() const;

    engine::EventListenerTouchOneByOne* touchListener_ = nullptr;  // retained while registered
    bool removeOnClose_ = false;
};
