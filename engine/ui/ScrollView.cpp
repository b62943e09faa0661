/*
 * Moves an inner container under a clipping view by drag, fling or timed scroll. Touches on the
 * view itself and touches passed on from children both run through beginDrag, drag and endDrag,
 * which hands over to a spring-back, a fling or rest. Moves go through moveInnerTo, which tells
 * subclasses, while update does the per-frame work. With a view 400 high and content 1000 high, y
 * runs from -600 (top shown) to 0 (bottom shown).
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/events/Touch.h"

namespace engine {
namespace ui {

namespace {

// How far (points) a finger on a touchable child moves before the view takes the drag.
constexpr float kChildDragDistance = 10.0f;
// Share of a drag that moves the container while it is pulled past an edge.
constexpr float kPullResistance = 0.5f;
// A fling slows by this factor per second; past an edge, much faster.
constexpr float kFlingDecay = 3.0f;
constexpr float kOverscrollDecay = 25.0f;
// Below this speed (points per second) a fling stops.
constexpr float kStopSpeed = 10.0f;
constexpr float kBounceBackSeconds = 0.3f;

// Gives 0.875 at t = 0.5 and exactly 1 at t = 1, so a timed scroll starts fast and lands on its
// target.
float easeOut(float t)
{
    const float u = 1.0f - t;
    return 1.0f - u * u * u;
}

}  // namespace

ScrollView* ScrollView::create()
{
    return createWithInit<ScrollView>();
}

bool ScrollView::init()
{
    if (!Layout::init()) return false;
    Layout* inner = Layout::create();
    Layout::addChild(inner, 1);  // before inner_ is set, so it is not added to itself
    inner_ = inner;
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setDirection(Direction direction)
{
    direction_ = direction;
}

// --- inner container ------------------------------------------------------------------------

void ScrollView::setInnerContainerSize(const Size& size)
{
    const Size& view = getContentSize();
    const Size& old = inner_->getContentSize();
    const Vec2 oldPosition = inner_->getPosition();
    // Taken before the resize. With y = -300 and height 1000 the top edge is at 700; growing to
    // 1200 gives y = -500, and the top edge stays put.
    const float oldTop = oldPosition.y + old.height;
    inner_->setContentSize(Size(std::max(size.width, view.width), std::max(size.height, view.height)));
    // Keep the top edge where it was (a fresh container shows its top).
    const float height = inner_->getContentSize().height;
    const float top = old.height > 0.0f ? oldTop : view.height;
    moveInnerTo(clampToBounds(Vec2(oldPosition.x, top - height)));
}

const Size& ScrollView::getInnerContainerSize() const
{
    return inner_->getContentSize();
}

void ScrollView::setInnerContainerPosition(const Vec2& position)
{
    moveInnerTo(clampToBounds(position));
}

const Vec2& ScrollView::getInnerContainerPosition() const
{
    return inner_->getPosition();
}

// Each limit is 0 or less, so it never exceeds getMaxInnerPosition, as std::clamp needs. On an
// axis where the content just fits, both limits are 0.
Vec2 ScrollView::getMinInnerPosition() const
{
    const Size& view = getContentSize();
    const Size& inner = inner_->getContentSize();
    return Vec2(std::min(0.0f, view.width - inner.width), std::min(0.0f, view.height - inner.height));
}

Vec2 ScrollView::getMaxInnerPosition() const
{
    return Vec2::ZERO;
}

Vec2 ScrollView::clampToBounds(const Vec2& position) const
{
    const Vec2 low = getMinInnerPosition(), high = getMaxInnerPosition();
    return Vec2(std::clamp(position.x, low.x, high.x), std::clamp(position.y, low.y, high.y));
}

bool ScrollView::isOutOfBounds() const
{
    return clampToBounds(inner_->getPosition()) != inner_->getPosition();
}

Vec2 ScrollView::alongDirection(const Vec2& v) const
{
    const bool horizontal = direction_ == Direction::Horizontal || direction_ == Direction::Both;
    const bool vertical = direction_ == Direction::Vertical || direction_ == Direction::Both;
    return Vec2(horizontal ? v.x : 0.0f, vertical ? v.y : 0.0f);
}

// Does not clamp, since a bounce needs positions past the edge; callers clamp where they must. An
// unchanged position returns early, so onInnerContainerMoved runs only for a real move.
void ScrollView::moveInnerTo(const Vec2& position)
{
    if (inner_->getPosition() == position) return;
    inner_->setPosition(position);
    onInnerContainerMoved();
}

// May run before init has set inner_. Passing the current size again grows the container to a
// larger view, but does not shrink it back for a smaller one.
void ScrollView::onSizeChanged()
{
    Layout::onSizeChanged();
    if (inner_) setInnerContainerSize(inner_->getContentSize());
}

// --- jumps and scrolls ------------------------------------------------------------------------

void ScrollView::jumpToTop()
{
    // Without this a running fling or timed scroll would move the container away again.
    stopMoving();
    moveInnerTo(Vec2(inner_->getPositionX(), getMinInnerPosition().y));
}

void ScrollView::jumpToBottom()
{
    stopMoving();
    moveInnerTo(Vec2(inner_->getPositionX(), getMaxInnerPosition().y));
}

void ScrollView::jumpToLeft()
{
    stopMoving();
    moveInnerTo(Vec2(getMaxInnerPosition().x, inner_->getPositionY()));
}

void ScrollView::jumpToRight()
{
    stopMoving();
    moveInnerTo(Vec2(getMinInnerPosition().x, inner_->getPositionY()));
}

void ScrollView::jumpToPercentVertical(float percent)
{
    stopMoving();
    const float low = getMinInnerPosition().y;
    // low is the top and is never positive, so the percentage counts up from it: with low = -600,
    // 25 gives -600 + 150 = -450.
    moveInnerTo(Vec2(inner_->getPositionX(), low - low * std::clamp(percent, 0.0f, 100.0f) / 100.0f));
}

void ScrollView::jumpToPercentHorizontal(float percent)
{
    stopMoving();
    const float low = getMinInnerPosition().x;
    moveInnerTo(Vec2(low * std::clamp(percent, 0.0f, 100.0f) / 100.0f, inner_->getPositionY()));
}

void ScrollView::scrollToTop(float seconds)
{
    startAutoScroll(Vec2(inner_->getPositionX(), getMinInnerPosition().y), seconds);
}

void ScrollView::scrollToBottom(float seconds)
{
    startAutoScroll(Vec2(inner_->getPositionX(), getMaxInnerPosition().y), seconds);
}

void ScrollView::scrollToLeft(float seconds)
{
    startAutoScroll(Vec2(getMaxInnerPosition().x, inner_->getPositionY()), seconds);
}

void ScrollView::scrollToRight(float seconds)
{
    startAutoScroll(Vec2(getMinInnerPosition().x, inner_->getPositionY()), seconds);
}

void ScrollView::scrollToPercentVertical(float percent, float seconds)
{
    const float low = getMinInnerPosition().y;
    startAutoScroll(Vec2(inner_->getPositionX(), low - low * std::clamp(percent, 0.0f, 100.0f) / 100.0f), seconds);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds)
{
    const float low = getMinInnerPosition().x;
    startAutoScroll(Vec2(low * std::clamp(percent, 0.0f, 100.0f) / 100.0f, inner_->getPositionY()), seconds);
}

// Also drives the spring-back after a drag or fling. The target is not clamped, so callers pass
// one within bounds. Zero or negative time jumps at once.
void ScrollView::startAutoScroll(const Vec2& target, float seconds)
{
    if (seconds <= 0.0f) {
        stopMoving();
        moveInnerTo(target);
        return;
    }
    flinging_ = false;
    autoScrolling_ = true;
    autoStart_ = inner_->getPosition();
    autoTarget_ = target;
    autoDuration_ = seconds;
    autoElapsed_ = 0.0f;
    startMoving();
}

void ScrollView::startMoving()
{
    if (moving_) return;
    moving_ = true;
    scheduleUpdate();
}

// Clears the speed too, so an old fling cannot leak into the next drag. During a drag the update
// stays scheduled to measure speed.
void ScrollView::stopMoving()
{
    flinging_ = false;
    autoScrolling_ = false;
    velocity_ = Vec2::ZERO;
    if (!moving_) return;
    moving_ = false;
    if (!dragging_) unscheduleUpdate();
}

void ScrollView::update(float dt)
{
    // Each frame keeps half the old speed and adds half the new. A finger at rest takes 300 points
    // per second down to about 9 in five frames, below kStopSpeed, so lifting it then starts no
    // fling.
    if (dragging_) {
        // The finger's speed, smoothed over frames, for the fling that follows the lift.
        if (dt > 0.0f) velocity_ = velocity_ * 0.5f + (dragSinceUpdate_ / dt) * 0.5f;
        dragSinceUpdate_ = Vec2::ZERO;
        return;
    }
    if (autoScrolling_) {
        autoElapsed_ += dt;
        const float t = autoDuration_ > 0.0f ? std::min(1.0f, autoElapsed_ / autoDuration_) : 1.0f;
        moveInnerTo(autoStart_ + (autoTarget_ - autoStart_) * easeOut(t));
        if (t >= 1.0f) stopMoving();
        return;
    }
    if (flinging_) {
        const bool outside = isOutOfBounds();
        if (outside && !bounceEnabled_) {
            moveInnerTo(clampToBounds(inner_->getPosition()));
            stopMoving();
            return;
        }
        // Exponential decay makes the slowdown independent of the frame rate. In 1/60 s a speed of
        // 600 drops to about 571 within bounds and to about 395 past an edge.
        velocity_ *= std::exp(-(outside ? kOverscrollDecay : kFlingDecay) * dt);
        const Vec2 next = inner_->getPosition() + velocity_ * dt;
        if (!bounceEnabled_ && clampToBounds(next) != next) {
            moveInnerTo(clampToBounds(next));  // stopped by the edge
            stopMoving();
            return;
        }
        moveInnerTo(next);
        if (velocity_.length() < kStopSpeed) {
            flinging_ = false;
            // moving_ is still set here, so the spring-back goes on under the update already
            // scheduled.
            if (bounceEnabled_ && isOutOfBounds()) startAutoScroll(clampToBounds(next), kBounceBackSeconds);
            else stopMoving();
        }
        return;
    }
    stopMoving();
}

// --- dragging ---------------------------------------------------------------------------------

void ScrollView::beginDrag()
{
    // Catches a moving container where it is. It must run before dragging_ is set, or stopMoving
    // would leave the old schedule in place.
    stopMoving();
    dragging_ = true;
    dragSinceUpdate_ = Vec2::ZERO;
    scheduleUpdate();  // measures the finger's speed
}

void ScrollView::drag(const Vec2& delta)
{
    if (!dragging_) return;
    Vec2 step = alongDirection(delta);
    if (step == Vec2::ZERO) return;
    // The full step counts, before resistance or clamping, so this measures the finger and not the
    // container.
    dragSinceUpdate_ += step;
    Vec2 next = inner_->getPosition() + step;
    if (bounceEnabled_) {
        // At y = -2 a step of 10 would reach 8, past the limit 0, so the container moves by 5, to
        // y = 3.
        if (clampToBounds(next) != next) next = inner_->getPosition() + step * kPullResistance;
    } else {
        next = clampToBounds(next);
    }
    moveInnerTo(next);
}

void ScrollView::endDrag()
{
    if (!dragging_) return;
    dragging_ = false;
    // Comes before the branches below, as it would cancel the schedule startMoving makes.
    unscheduleUpdate();
    if (bounceEnabled_ && isOutOfBounds()) {
        startAutoScroll(clampToBounds(inner_->getPosition()), kBounceBackSeconds);
    } else if (inertiaEnabled_ && velocity_.length() >= kStopSpeed) {
        flinging_ = true;
        startMoving();
    } else {
        velocity_ = Vec2::ZERO;
    }
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event)
{
    if (!Layout::onTouchBegan(touch, event)) return false;
    // Marks the drag as the view's own, so interceptTouchEvent ignores a child's Moved and Ended.
    childTouch_ = false;
    beginDrag();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event)
{
    Layout::onTouchMoved(touch, event);
    drag(touch->getDelta());
}

void ScrollView::onTouchEnded(Touch* touch, Event* event)
{
    Layout::onTouchEnded(touch, event);
    endDrag();
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event)
{
    Layout::onTouchCancelled(touch, event);
    endDrag();
}

// Opens the drag at Began but moves nothing until the finger has gone far enough, so a tap on a
// button leaves the container still.
void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch)
{
    if (!isEnabled() || !isTouchEnabled()) return;
    switch (type) {
    case TouchEventType::Began:
        childTouch_ = true;
        childDragStarted_ = false;
        beginDrag();
        break;
    case TouchEventType::Moved:
        if (!childTouch_) break;
        if (!childDragStarted_) {
            // Only movement along the scroll direction counts: in a vertical view, 12 points
            // sideways and 3 down make 3, and the child keeps its press.
            const Vec2 moved = alongDirection(touch->getLocation() - touch->getStartLocation());
            if (moved.length() < kChildDragDistance) break;
            childDragStarted_ = true;
            sender->cancelPress();
        }
        // Applies just the latest delta, so the distance covered before the threshold causes no
        // jump.
        drag(touch->getDelta());
        break;
    case TouchEventType::Ended:
    case TouchEventType::Cancelled:
        if (!childTouch_) break;
        childTouch_ = false;
        endDrag();
        break;
    }
}

// --- children go to the inner container --------------------------------------------------------

void ScrollView::addChild(Node* child, int localZOrder, int tag)
{
    if (inner_) inner_->addChild(child, localZOrder, tag);
    else Layout::addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (inner_) inner_->addChild(child, localZOrder, name);
    else Layout::addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup)
{
    if (child && child->getParent() == inner_) inner_->removeChild(child, cleanup);
    else Layout::removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup)
{
    // Empties the inner container but keeps the container itself, so inner_ stays valid.
    inner_->removeAllChildrenWithCleanup(cleanup);
}

}  // namespace ui
}  // namespace engine
