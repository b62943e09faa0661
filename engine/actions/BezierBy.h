// BezierBy: moves the target along a cubic Bezier curve whose control points and end are
// offsets from the start point (keeping moves made by others, like MoveBy). BezierTo
// takes absolute points instead.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Vec2.h"

namespace engine {

struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);

    BezierBy* clone() const override;
    // The same curve travelled backwards, from the end point.
    BezierBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    BezierBy() = default;
    bool init(float duration, const BezierConfig& config);

    BezierConfig config_;  // relative to start_ while running
    Vec2 start_;
    Vec2 previous_;
};

class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);

    BezierTo* clone() const override;
    BezierTo* reverse() const override;
    void startWithTarget(Node* target) override;

protected:
    BezierTo() = default;

private:
    BezierConfig absolute_;
};

}  // namespace engine
