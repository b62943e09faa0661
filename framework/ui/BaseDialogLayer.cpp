/*
 * Builds a modal dialog's frame and switches it between open and closed. Either init sets up the
 * overlay and its background; onShow then registers a touch listener and moves the dialog to the
 * origin, and onClose drops the listener and removes or parks the dialog. The listener pointer
 * doubles as the open mark: onShow and cleanup read it to decide whether an open or close still
 * has to be traced.
 */
#include "framework/ui/BaseDialogLayer.h"

#include <new>

#include "engine/base/Trace.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/ui/Scale9Sprite.h"
#include "framework/ui/ButtonFactory.h"
#include "framework/ui/ControlUtils.h"
#include "framework/ui/LayoutUtils.h"
#include "framework/ui/UiStyle.h"

namespace {

// Far shorter than one frame (about 0.0167 s at 60 frames a second), so a fade of this length has
// no visible steps.
constexpr float kDialogFadeDuration = 0.0001f;

}  // namespace

BaseDialogLayer* BaseDialogLayer::create(const std::string& background, const std::string& closeImage,
                                         const engine::Size& closeOffset)
{
    return engine::finishCreate(new (std::nothrow) BaseDialogLayer(),
                                [&](BaseDialogLayer* dialog) { return dialog->init(background, closeImage, closeOffset); });
}

// Gives back the listener reference if one is still held; no close is traced here.
BaseDialogLayer::~BaseDialogLayer() { unregisterTouchListener(); }

engine::ui::Scale9Sprite* BaseDialogLayer::makeBackground(const std::string& image)
{
    // An empty name skips the load and takes the same empty-sprite fallback as a failed one.
    engine::ui::Scale9Sprite* background = image.empty() ? nullptr : engine::ui::Scale9Sprite::create(image);
    if (!background) background = engine::ui::Scale9Sprite::create();
    background->setName("bg");
    return background;
}

bool BaseDialogLayer::init(const std::string& background, const std::string& closeImage,
                           const engine::Size& closeOffset)
{
    if (!OverlayLayer::init(engine::Color4B(0, 0, 0, 0), kDefaultOpacity, kDialogFadeDuration)) return false;
    if (background.empty()) return true;

    engine::ui::Scale9Sprite* bg = makeBackground(background);
    bg->setPosition(LayoutUtils::visibleCenter());
    addChild(bg);
    if (!closeImage.empty()) {
        // A 600 by 400 background with an offset of 10 by 20 puts the button's top-right corner at
        // (590, 380), in the background's own coordinates.
        const engine::Size size = bg->getContentSize();
        vorn::addButton(bg, closeImage, engine::Vec2(1.0f, 1.0f),
                        engine::Vec2(size.width - closeOffset.width, size.height - closeOffset.height),
                        [this](engine::Ref*) { close(false); }, "closeX", vorn::TextureType::Local);
    }
    return true;
}

bool BaseDialogLayer::init()
{
    if (!OverlayLayer::init(engine::Color4B(0, 0, 0, 0), kDefaultOpacity, kDialogFadeDuration)) return false;
    const vorn::UiStyle dialog("dialog");

    engine::ui::Scale9Sprite* bg = makeBackground(dialog.text("background"));
    // Must precede the close button, whose position is read back from this size.
    bg->setContentSize(engine::Size(float(dialog.integer("width")), float(dialog.integer("height"))));
    // Any other value leaves the frame without a close button.
    if (dialog.integer("buttonType") == 1) {
        const vorn::UiStyle images = dialog.child("button3");
        engine::ui::Button* closeButton = vorn::ControlUtils::createButton(
            images.text("normalImage"), images.text("selectedImage"), vorn::TextureType::Local,
            [this](engine::Ref*) { close(false); });
        const engine::Size size = bg->getContentSize();
        closeButton->setPosition(engine::Vec2(size.width, size.height));
        closeButton->setName("closeX");
        bg->addChild(closeButton);
    }
    bg->setPosition(LayoutUtils::visibleCenter());
    // Only this init sets the tag; a frame from the other init is found by its name alone.
    bg->setTag(kBackgroundTag);
    addChild(bg);
    // Parks the dialog one visible height down, y = -720 for a height of 720, until onShow brings
    // it back to 0.
    setPosition(engine::Vec2(0.0f, -LayoutUtils::visibleSize().height));
    return true;
}

void BaseDialogLayer::show(bool removeOnClose)
{
    // Kept for onClose to read; the base is always passed false, whatever the caller chose.
    removeOnClose_ = removeOnClose;
    OverlayLayer::show(false);
}

void BaseDialogLayer::onShow()
{
    // Has to run before the unregistering below, which clears the pointer: showing a dialog that
    // is already open then traces no second open.
    if (engine::TraceSink* t = engine::traceSink(); t && !touchListener_) t->record("dialog", {{"event", "open"}, {"name", traceName()}});
    unregisterTouchListener();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    listener->onTouchMoved = [](engine::Touch*, engine::Event*) {};
    listener->onTouchEnded = [](engine::Touch*, engine::Event*) {};
    listener->onTouchCancelled = [](engine::Touch*, engine::Event*) {};
    // The reference is taken only once registration succeeds, so a non-null pointer always stands
    // for one reference to release.
    if (getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this)) {
        listener->retain();
        touchListener_ = listener;
    }
    setVisible(true);
    setPosition(engine::Vec2(0.0f, 0.0f));
}

void BaseDialogLayer::onClose()
{
    if (engine::TraceSink* t = engine::traceSink()) t->record("dialog", {{"event", "close"}, {"name", traceName()}});
    // Done before the removal, so a cleanup run by it finds no listener and does not trace the
    // close twice.
    unregisterTouchListener();
    if (removeOnClose_) {
        // The caller (often a button of this dialog) may still run code on it this frame.
        LayoutUtils::holdInCurrentFrame(this);
        removeFromParent();
        return;
    }
    setVisible(false);
    setPosition(engine::Vec2(0.0f, -LayoutUtils::visibleSize().height));
}

void BaseDialogLayer::cleanup()
{
    // Open means its touch listener is registered; a close already dropped it.
    if (touchListener_) {
        if (engine::TraceSink* t = engine::traceSink()) t->record("dialog", {{"event", "close"}, {"name", traceName()}});
        unregisterTouchListener();
    }
    OverlayLayer::cleanup();
}

std::string BaseDialogLayer::traceName() const
{
    // typeid on the object gives its runtime class, so an unnamed derived dialog is traced under
    // its own type.
    return getName().empty() ? engine::traceTypeName(typeid(*this)) : getName();
}

void BaseDialogLayer::unregisterTouchListener()
{
    // Makes repeated calls harmless, as onShow, onClose, cleanup and the destructor all come here.
    if (!touchListener_) return;
    // Removed before the release, while our reference still keeps the listener alive.
    getEventDispatcher()->removeEventListener(touchListener_);
    touchListener_->release();
    touchListener_ = nullptr;
}
