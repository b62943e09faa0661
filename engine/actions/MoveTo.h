// MoveTo: moves the target in a straight line from where it is at start to an absolute
// position, where it ends exactly.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Vec2.h"

namespace engine {

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);

    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveTo() = default;
    bool init(float duration, const Vec2& position);

private:
    Vec2 end_;
    Vec2 start_;
};

}  // namespace engine
