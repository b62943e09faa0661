// MoveBy: moves the target by an offset over the duration, relative to where it was at
// start. Moves made by others meanwhile are kept (they shift the path), so two MoveBy
// actions running together add up.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Vec2.h"

namespace engine {

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);

    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy() = default;
    bool init(float duration, const Vec2& delta);

    Vec2 delta_;
    Vec2 start_;     // start point, shifted by foreign moves
    Vec2 previous_;  // the position this action set last
};

}  // namespace engine
