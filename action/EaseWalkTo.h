// EaseWalkTo: moves the target smoothly along a list of points, point to point at even
// shares of the time: it reaches the last point after (count - 1) / count of the duration
// and rests there. Each step reports its leg to playActionByPos, which subclasses may use
// (it does nothing here). Absolute placement.
//
// Ownership: as WalkTo.
#pragma once

#include "action/WalkTo.h"

namespace action {

class EaseWalkTo : public WalkTo {
public:
    // Autoreleased; `duration` in seconds. A null list walks nowhere.
    static EaseWalkTo* create(float duration, PointArray* points);

    EaseWalkTo* clone() const override;
    EaseWalkTo* reverse() const override;
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

protected:
    EaseWalkTo() = default;
    // The leg being walked this frame.
    virtual void playActionByPos(const engine::Vec2& from, const engine::Vec2& to, engine::Node* target);
};

}  // namespace action
