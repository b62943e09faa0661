// ScrollView: a clipping layout whose children live in a larger inner container that a
// finger drags along the scroll direction. The inner container is at least the view's
// size; its position stays within bounds (its edges never come inside the view's), except
// that with bouncing a drag may pull it past an edge, against resistance, and it springs
// back when the finger lifts. A fling keeps it moving, slowing down (inertia). Drags that
// start on a touchable child (a button in a row) scroll too once the finger has moved a
// little; that child's press is then cancelled, so it sends no release.
//
// Children added to the scroll view go into the inner container. Per-frame work runs only
// while it moves by itself.
#pragma once

#include <string>

#include "engine/ui/Layout.h"

namespace engine {
namespace ui {

class ScrollView : public Layout {
public:
    enum class Direction : int { None = 0, Vertical = 1, Horizontal = 2, Both = 3 };

    static ScrollView* create();
    bool init() override;

    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }
    Layout* getInnerContainer() const { return inner_; }
    // Grown to at least the view's size on each axis; the top-left corner stays in view.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    // Bottom-left corner of the inner container in the view; kept within bounds.
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;

    void setBounceEnabled(bool enabled) { bounceEnabled_ = enabled; }
    bool isBounceEnabled() const { return bounceEnabled_; }
    void setInertiaScrollEnabled(bool enabled) { inertiaEnabled_ = enabled; }
    bool isInertiaScrollEnabled() const { return inertiaEnabled_; }

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    // 0 is the top (left), 100 the bottom (right).
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    // The same over `seconds`, easing out.
    void scrollToTop(float seconds);
    void scrollToBottom(float seconds);
    void scrollToLeft(float seconds);
    void scrollToRight(float seconds);
    void scrollToPercentVertical(float percent, float seconds);
    void scrollToPercentHorizontal(float percent, float seconds);
    // A finger drags it, or it moves by itself (fling, bounce, scroll-to).
    bool isScrolling() const { return dragging_ || moving_; }

    // The shorter forms end in these two.
    using Layout::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    void update(float dt) override;

protected:
    void onSizeChanged() override;
    // The inner container moved (lists may react).
    virtual void onInnerContainerMoved() {}
    // Lowest and highest inner positions that keep the edges out of the view.
    Vec2 getMinInnerPosition() const;
    Vec2 getMaxInnerPosition() const;

private:
    void beginDrag();
    void drag(const Vec2& delta);
    void endDrag();
    void moveInnerTo(const Vec2& position);
    Vec2 clampToBounds(const Vec2& position) const;
    bool isOutOfBounds() const;
    Vec2 alongDirection(const Vec2& v) const;
    void startAutoScroll(const Vec2& target, float seconds);
    void startMoving();
    void stopMoving();

    Layout* inner_ = nullptr;  // child
    Direction direction_ = Direction::Vertical;
    bool bounceEnabled_ = false;
    bool inertiaEnabled_ = true;

    bool dragging_ = false;
    bool childTouch_ = false;   // the current drag began on a touchable child
    bool childDragStarted_ = false;
    Vec2 dragSinceUpdate_;       // points dragged since the last update
    Vec2 velocity_;              // points per second

    bool moving_ = false;        // per-frame update scheduled
    bool flinging_ = false;
    bool autoScrolling_ = false;
    Vec2 autoStart_;
    Vec2 autoTarget_;
    float autoDuration_ = 0.0f;
    float autoElapsed_ = 0.0f;
};

}  // namespace ui
}  // namespace engine
