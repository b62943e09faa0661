// WalkTo: steps the target along a list of points, jumping from one to the next so that
// it stands on the last point at the end (point i once count x t - 1 reaches i). Absolute
// placement.
//
// The current index survives a restart: a restarted walk goes on from where it stood.
// Ownership: the point list is retained (setPointArr releases the one it replaces).
#pragma once

#include "action/PointArray.h"
#include "engine/actions/Action.h"

namespace action {

class WalkTo : public engine::ActionInterval {
public:
    // Autoreleased; `duration` in seconds. A null list walks nowhere.
    static WalkTo* create(float duration, PointArray* points);
    ~WalkTo() override;

    // Over a copy of the list.
    WalkTo* clone() const override;
    // The same walk over the reversed list.
    WalkTo* reverse() const override;
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    virtual PointArray* getPointArr() const { return points_; }
    virtual void setPointArr(PointArray* points);

protected:
    WalkTo() = default;
    bool init(float duration, PointArray* points);
    bool hasPoints() const { return points_ && !points_->empty(); }

    PointArray* points_ = nullptr;  // retained
    int index_ = 0;
};

}  // namespace action
