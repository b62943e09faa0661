// Widget: the base of the engine's touchable UI elements. It owns one touch listener
// (registered on itself, so widgets drawn on top hear first), tests touches against its
// own content box, and turns a finger's life into touch events: began when it goes down
// on the widget, moved, then ended when it is lifted over the widget (the "release") or
// cancelled when it is lifted elsewhere or taken away.
//
// Sections: types | states | listeners | hit testing | press zoom | size | touch handling.
//
// A hidden widget, one under a hidden or disabled ancestor widget, and one outside the
// visible box of a clipping ancestor hear no touches. Listeners are stored callables, one
// per kind; an empty one means nothing happens. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class SpriteFrame;
class Touch;

namespace ui {

class Scale9Sprite;

class Widget : public Node {
public:
    // --- types ------------------------------------------------------------------------------
    enum class TouchEventType : int { Began = 0, Moved = 1, Ended = 2, Cancelled = 3 };
    // Where a widget's image names are looked up.
    enum class TextureResType : int { Local = 0, SpriteFrame = 1 };
    enum class BrightStyle : int { None = -1, Normal = 0, Highlight = 1 };

    using TouchEventListener = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickListener = std::function<void(Ref* sender)>;

    static Widget* create();
    Widget();
    bool init() override;
    ~Widget() override;

    // --- states -----------------------------------------------------------------------------
    // A disabled widget hears no touches and shows its disabled look.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Bright is the normal look; not bright is the disabled look.
    void setBright(bool bright);
    bool isBright() const { return bright_; }
    void setBrightStyle(BrightStyle style);
    BrightStyle getBrightStyle() const { return brightStyle_; }
    // Highlighted while a finger is down on it (the pressed look).
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    // Registers or removes the touch listener.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // On by default: a touch the widget takes reaches no listener below it.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }
    // On by default: touch phases are also reported to ancestor widgets (scroll views).
    void setPropagateTouchEvents(bool propagate) { propagateTouchEvents_ = propagate; }
    bool isPropagateTouchEvents() const { return propagateTouchEvents_; }

    // --- listeners --------------------------------------------------------------------------
    // Every touch phase (0 began, 1 moved, 2 ended, 3 cancelled). Replaces the earlier one.
    void addTouchEventListener(TouchEventListener listener) { touchEventListener_ = std::move(listener); }
    // Called on release only, after the touch listener's ended.
    void addClickEventListener(ClickListener listener) { clickListener_ = std::move(listener); }

    // --- hit testing ------------------------------------------------------------------------
    // Whether the world point lies in the widget's content box.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // This node and every ancestor visible.
    bool isAncestorsVisible() const;
    // No ancestor widget is disabled.
    bool isAncestorsEnabled() const;
    // Every clipping ancestor's box holds the point.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    // Whether the widget clips its children to its box (Layout).
    virtual bool isClippingEnabled() const { return false; }

    // --- press zoom -------------------------------------------------------------------------
    // While held, the widget's pictures grow to 1 + zoom scale and return to 1 on release.
    // The widget's own scale is left to its owner (actions may run on it).
    void setPressedActionEnabled(bool enabled);
    bool isPressedActionEnabled() const { return pressedActionEnabled_; }
    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }

    // --- size -------------------------------------------------------------------------------
    // When ignoring, the content size follows the widget's picture (or text) and
    // setContentSize only records the wanted size for when adaptation is turned back on.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }
    void setContentSize(const Size& size) override;
    // The size the widget's own picture or text would have (zero for a plain widget).
    virtual Size getVirtualRendererSize() const { return Size::ZERO; }
    // The node that shows the widget's main picture, or null.
    virtual Node* getVirtualRenderer() { return nullptr; }
    // The nearest ancestor that is a widget.
    Widget* getWidgetParent() const;

    const Vec2& getTouchBeganPosition() const { return touchBeganPosition_; }
    const Vec2& getTouchMovePosition() const { return touchMovePosition_; }
    const Vec2& getTouchEndPosition() const { return touchEndPosition_; }

    // --- touch handling (the listener's callbacks) ------------------------------------------
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // A descendant widget reports a touch phase it took; scroll views take drags this way.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    // An ancestor took the current touch (a scroll view's drag): the press ends and the
    // lift will be a cancel, not a release.
    void cancelPress();

protected:
    // Pictures and titles are children below every child a user adds (z-order).
    static constexpr int kPictureZ = -1000;
    static constexpr int kTitleZ = -999;

    // Look changes; the pictures a subclass shows follow the state.
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    // The content size changed: lay the pictures out again.
    virtual void onSizeChanged() {}
    // The nodes the press zoom scales, around their own anchor (pictures, title).
    virtual void collectZoomNodes(std::vector<Node*>& /*out*/) {}

    // Touch event steps, in the order a finger produces them.
    virtual void pushDownEvent();
    virtual void moveEvent();
    virtual void releaseUpEvent();
    virtual void cancelUpEvent();

    void dispatchTouchEvent(TouchEventType type);
    void propagateTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    // Sets the content size from getVirtualRendererSize when ignoring the wanted size.
    void updateContentSizeWithRenderer();
    // The size asked for through setContentSize (used when not ignoring).
    const Size& getCustomSize() const { return customSize_; }

    // A new empty picture child (anchor middle) at the pictures' z-order.
    Scale9Sprite* addPicture();
    // Loads `name` into the picture: an image file or a frame of the sprite-frame cache.
    // An empty name clears it quietly; a missing picture clears it and returns false
    // (logged), so that state simply shows no picture.
    static bool loadPicture(Scale9Sprite* picture, const std::string& name, TextureResType type);
    // The frame of a picture by name (autoreleased, or the cache's), or null: empty name,
    // or missing (logged).
    static SpriteFrame* findPicture(const std::string& name, TextureResType type);
    // Centres the picture in the content; it keeps its own size while the widget ignores
    // the wanted size, else it is drawn at the content size.
    void layoutPicture(Scale9Sprite* picture);

private:
    void applyPressZoom(bool pressed);

    EventListenerTouchOneByOne* touchListener_ = nullptr;  // retained while touch is enabled
    TouchEventListener touchEventListener_;
    ClickListener clickListener_;

    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool touchEnabled_ = false;
    bool swallowTouches_ = true;
    bool propagateTouchEvents_ = true;
    bool hitted_ = false;
    bool pressCancelled_ = false;  // for the current touch
    BrightStyle brightStyle_ = BrightStyle::None;

    bool pressedActionEnabled_ = false;
    bool zoomed_ = false;
    float zoomScale_ = 0.1f;

    bool ignoreSize_ = false;
    Size customSize_;

    Vec2 touchBeganPosition_;
    Vec2 touchMovePosition_;
    Vec2 touchEndPosition_;
};

}  // namespace ui
}  // namespace engine
