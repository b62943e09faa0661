/*
 * Turns the touches of a widget's own listener into a pressed look, reports to ancestor widgets
 * and calls to the stored callbacks. Began, moved and cancelled settle the highlight first, then
 * tell the ancestors, then run the widget's own event step; at the lift the ancestors hear first,
 * since they may still take the press away. The highlight links it all: setHighlighted feeds the
 * bright style, which drives the subclass's look hooks and the press zoom, and its last value
 * decides between release and cancel. Sizing runs apart, choosing between the wanted size and the
 * renderer's.
 */
#include "engine/ui/Widget.h"

#include <cmath>

#include "engine/actions/ScaleTo.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/base/Log.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/cache/TextureCache.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/ui/Scale9Sprite.h"

namespace engine {
namespace ui {

namespace {

// Tag of the scale actions the press zoom runs on a widget's pictures.
constexpr int kZoomActionTag = 0x5a00d;
constexpr float kZoomDuration = 0.05f;

}  // namespace

Widget::Widget() = default;

Widget::~Widget()
{
    // The listener's callbacks capture this widget, so it has to leave the dispatcher before the
    // widget is gone. The release gives back the reference taken in setTouchEnabled.
    if (touchListener_) {
        eventDispatcher_->removeEventListener(touchListener_);
        touchListener_->release();
        touchListener_ = nullptr;
    }
}

Widget* Widget::create()
{
    return createWithInit<Widget>();
}

bool Widget::init()
{
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // Pictures and titles are children: they follow the widget's opacity and colour.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    // bright_ is already true, but this moves the style from None to Normal, so
    // onPressStateChangedToNormal runs once here. A subclass's override therefore runs before
    // whatever its own init does after calling this one.
    setBright(true);
    return true;
}

// --- states -------------------------------------------------------------------------------

void Widget::setEnabled(bool enabled)
{
    enabled_ = enabled;
    setBright(enabled);
}

void Widget::setBright(bool bright)
{
    // Stored first because applyPressZoom reads it: for a widget that is no longer bright the
    // pictures go back to scale 1 at once instead of by an action.
    bright_ = bright;
    if (bright_) {
        // Forgetting the old style gets past the equality test in setBrightStyle, so the normal
        // look is applied again even when Normal was the last style before the widget was
        // disabled.
        brightStyle_ = BrightStyle::None;
        setBrightStyle(BrightStyle::Normal);
    } else {
        applyPressZoom(false);
        onPressStateChangedToDisabled();
    }
}

void Widget::setBrightStyle(BrightStyle style)
{
    if (brightStyle_ == style) return;
    brightStyle_ = style;
    if (style == BrightStyle::Normal) {
        onPressStateChangedToNormal();
        applyPressZoom(false);
    } else if (style == BrightStyle::Highlight) {
        onPressStateChangedToPressed();
        applyPressZoom(true);
    }
}

void Widget::setHighlighted(bool highlighted)
{
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    // While the widget is not bright the highlight is only remembered: the style stays as it was
    // and the disabled look is applied again.
    if (bright_) setBrightStyle(highlighted_ ? BrightStyle::Highlight : BrightStyle::Normal);
    else onPressStateChangedToDisabled();
}

void Widget::setTouchEnabled(bool enabled)
{
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    if (enabled) {
        touchListener_ = EventListenerTouchOneByOne::create();
        // The widget's own reference, because the pointer is used again later to change swallowing
        // and to remove the listener.
        touchListener_->retain();
        touchListener_->setSwallowTouches(swallowTouches_);
        touchListener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        touchListener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        touchListener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        touchListener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        eventDispatcher_->addEventListenerWithSceneGraphPriority(touchListener_, this);
    } else if (touchListener_) {
        eventDispatcher_->removeEventListener(touchListener_);
        touchListener_->release();
        touchListener_ = nullptr;
        // A finger that was down no longer ends here.
        if (highlighted_) setHighlighted(false);
    }
}

void Widget::setSwallowTouches(bool swallow)
{
    // Kept even without a listener; setTouchEnabled hands the value to the next one it creates.
    swallowTouches_ = swallow;
    if (touchListener_) touchListener_->setSwallowTouches(swallow);
}

// --- hit testing --------------------------------------------------------------------------

bool Widget::hitTest(const Vec2& worldPoint) const
{
    // Scaled flat (an opening animation at scale 0): no box to hit, and no inverse.
    const AffineTransform toWorld = getNodeToWorldTransform();
    // The determinant is the factor by which the transform scales area: 0.5 by 0.5 gives 0.25 and
    // goes on, a zero on either axis gives 0 and misses. A tiny uniform scale such as 0.0005 gives
    // 0.00000025 and counts as flat too.
    if (std::fabs(toWorld.a * toWorld.d - toWorld.b * toWorld.c) < 1e-6f) return false;
    const Size& size = getContentSize();
    const Vec2 p = toWorld.invert().apply(worldPoint);
    return Rect(0.0f, 0.0f, size.width, size.height).containsPoint(p);
}

bool Widget::isAncestorsVisible() const
{
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

bool Widget::isAncestorsEnabled() const
{
    // Starts above this widget, so callers test enabled_ themselves, as onTouchBegan does. Plain
    // nodes in between have no enabled state and are stepped over.
    for (Widget* w = getWidgetParent(); w; w = w->getWidgetParent()) {
        if (!w->isEnabled()) return false;
    }
    return true;
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const
{
    for (Widget* w = getWidgetParent(); w; w = w->getWidgetParent()) {
        // A point can lie in this widget's box and still be cut off by an ancestor that clips, so
        // each clipping ancestor on the way up must contain it as well.
        if (w->isClippingEnabled() && !w->hitTest(worldPoint)) return false;
    }
    return true;
}

Widget* Widget::getWidgetParent() const
{
    for (Node* n = getParent(); n; n = n->getParent()) {
        if (auto* w = dynamic_cast<Widget*>(n)) return w;
    }
    return nullptr;
}

// --- press zoom ---------------------------------------------------------------------------

void Widget::setPressedActionEnabled(bool enabled)
{
    pressedActionEnabled_ = enabled;
    if (!enabled) applyPressZoom(false);
}

void Widget::applyPressZoom(bool pressed)
{
    if (pressed && (!pressedActionEnabled_ || zoomScale_ == 0.0f)) return;
    // Without an earlier zoom there is nothing to undo, so the frequent calls with false leave the
    // scale of the pictures alone.
    if (!pressed && !zoomed_) return;
    zoomed_ = pressed;
    std::vector<Node*> nodes;
    collectZoomNodes(nodes);
    const float target = pressed ? 1.0f + zoomScale_ : 1.0f;
    for (Node* node : nodes) {
        if (!node) continue;
        // With a zoom scale of 0.1 a press heads for 1.1. A lift within the 0.05 seconds would
        // otherwise leave two scale actions pulling the same node towards 1.1 and 1.
        node->stopActionByTag(kZoomActionTag);
        if (!bright_) {
            node->setScale(1.0f);  // disabled: no animation back
            continue;
        }
        Action* zoom = ScaleTo::create(kZoomDuration, target);
        zoom->setTag(kZoomActionTag);
        node->runAction(zoom);
    }
}

// --- size ---------------------------------------------------------------------------------

void Widget::ignoreContentAdaptWithSize(bool ignore)
{
    ignoreSize_ = ignore;
    if (ignore) updateContentSizeWithRenderer();
    else setContentSize(customSize_);
}

void Widget::setContentSize(const Size& size)
{
    // Recorded even while it has no effect: asking for 200x50 with a 120x40 picture and ignoring
    // on gives a content size of 120x40, and 200x50 once ignoring is turned off.
    customSize_ = size;
    Node::setContentSize(ignoreSize_ ? getVirtualRendererSize() : size);
    onSizeChanged();
}

void Widget::updateContentSizeWithRenderer()
{
    if (!ignoreSize_) return;
    // Goes to the Node version directly, because the widget's own setContentSize would overwrite
    // customSize_ with the renderer's size.
    Node::setContentSize(getVirtualRendererSize());
    onSizeChanged();
}

// --- pictures -----------------------------------------------------------------------------

Scale9Sprite* Widget::addPicture()
{
    Scale9Sprite* picture = Scale9Sprite::create();
    picture->setScale9Enabled(false);
    addChild(picture, kPictureZ);
    return picture;
}

bool Widget::loadPicture(Scale9Sprite* picture, const std::string& name, TextureResType type)
{
    if (!picture) return false;
    SpriteFrame* frame = findPicture(name, type);
    picture->setSpriteFrame(frame);
    // A null frame counts as success only when the name was empty, that is, when clearing was what
    // the caller asked for.
    return frame || name.empty();
}

SpriteFrame* Widget::findPicture(const std::string& name, TextureResType type)
{
    if (name.empty()) return nullptr;
    if (type == TextureResType::SpriteFrame) {
        SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        if (!frame) log("Widget: no sprite frame named %s", name.c_str());
        return frame;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(name);  // logs a missing file
    if (!texture) return nullptr;
    const Size size = texture->getContentSize();
    return SpriteFrame::createWithTexture(texture, Rect(0.0f, 0.0f, size.width, size.height));
}

void Widget::layoutPicture(Scale9Sprite* picture)
{
    if (!picture) return;
    const Size& size = getContentSize();
    picture->setPosition(size.width / 2.0f, size.height / 2.0f);
    picture->setPreferredSize(ignoreSize_ ? picture->getOriginalSize() : size);
}

// --- touch handling -----------------------------------------------------------------------

bool Widget::onTouchBegan(Touch* touch, Event* /*event*/)
{
    // Both flags describe a single touch. A pressCancelled_ left over from the last one would keep
    // this press from regaining its highlight on a move.
    hitted_ = false;
    pressCancelled_ = false;
    if (enabled_ && touchEnabled_ && isAncestorsVisible() && isAncestorsEnabled()) {
        touchBeganPosition_ = touch->getLocation();
        hitted_ = hitTest(touchBeganPosition_) && isClippingParentContainsPoint(touchBeganPosition_);
    }
    if (!hitted_) return false;
    setHighlighted(true);
    // Callbacks below may remove or release this widget; keep it for the rest of the call.
    retain();
    propagateTouchEvent(TouchEventType::Began, this, touch);
    pushDownEvent();
    release();
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event* /*event*/)
{
    touchMovePosition_ = touch->getLocation();
    // The highlight follows the finger: sliding off drops it and sliding back restores it, unless
    // the press was cancelled. setHighlighted ignores repeats, so the look hooks run only when the
    // finger crosses the edge.
    setHighlighted(!pressCancelled_ && hitTest(touchMovePosition_) &&
                   isClippingParentContainsPoint(touchMovePosition_));
    retain();
    propagateTouchEvent(TouchEventType::Moved, this, touch);
    moveEvent();
    release();
}

void Widget::onTouchEnded(Touch* touch, Event* /*event*/)
{
    touchEndPosition_ = touch->getLocation();
    retain();
    // Must come before highlighted_ is read, so that an ancestor calling cancelPress from its
    // interceptTouchEvent still turns this lift into a cancel. The lift point itself is not hit
    // tested; the highlight left by the last phase decides.
    propagateTouchEvent(TouchEventType::Ended, this, touch);
    // A scroll view may have taken the drag and cleared the highlight meanwhile; a widget
    // disabled or hidden while held does not release either.
    const bool released = highlighted_ && enabled_ && isAncestorsVisible();
    // Cleared before the callbacks, so they find the widget unpressed; the outcome was saved above
    // because this wipes it.
    setHighlighted(false);
    if (released) releaseUpEvent();
    else cancelUpEvent();
    release();
}

void Widget::onTouchCancelled(Touch* touch, Event* /*event*/)
{
    retain();
    setHighlighted(false);
    propagateTouchEvent(TouchEventType::Cancelled, this, touch);
    cancelUpEvent();
    release();
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch)
{
    // Passes the report on with the original sender, so it climbs from widget to widget until one
    // overrides this or has propagation turned off.
    propagateTouchEvent(type, sender, touch);
}

void Widget::cancelPress()
{
    // The flag has to outlast the highlight: without it the next move inside the box would light
    // the widget again and the lift would count as a release.
    pressCancelled_ = true;
    setHighlighted(false);
}

void Widget::propagateTouchEvent(TouchEventType type, Widget* sender, Touch* touch)
{
    if (!propagateTouchEvents_) return;
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, sender, touch);
}

void Widget::pushDownEvent()
{
    dispatchTouchEvent(TouchEventType::Began);
}

void Widget::moveEvent()
{
    dispatchTouchEvent(TouchEventType::Moved);
}

void Widget::releaseUpEvent()
{
    // clickListener_ is read after the touch callback has run, so the widget must survive that
    // callback. A click listener set by the callback is the one that gets called.
    retain();
    dispatchTouchEvent(TouchEventType::Ended);
    if (clickListener_) {
        ClickListener listener = clickListener_;  // the callback may replace it
        listener(this);
    }
    release();
}

void Widget::cancelUpEvent()
{
    dispatchTouchEvent(TouchEventType::Cancelled);
}

void Widget::dispatchTouchEvent(TouchEventType type)
{
    if (!touchEventListener_) return;
    TouchEventListener listener = touchEventListener_;  // the callback may replace it
    listener(this, type);
}

}  // namespace ui
}  // namespace engine
