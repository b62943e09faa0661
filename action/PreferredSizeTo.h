// PreferredSizeTo: changes the preferred size of a nine-slice sprite from its value at
// start to `size`, width and height alike, linearly. On any other target it does nothing
// (logged once at start).
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Size.h"

namespace engine::ui {
class Scale9Sprite;
}

namespace action {

class PreferredSizeTo : public engine::ActionInterval {
public:
    // Autoreleased; `duration` in seconds, `size` in points.
    static PreferredSizeTo* create(float duration, const engine::Size& size);

    PreferredSizeTo* clone() const override;
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

protected:
    PreferredSizeTo() = default;
    bool init(float duration, const engine::Size& size);

private:
    engine::ui::Scale9Sprite* sprite_ = nullptr;  // the target, when it is one; not retained
    engine::Size start_;
    engine::Size end_;
};

}  // namespace action
