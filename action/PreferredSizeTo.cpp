/*
 * Resizes a sprite by blending two sizes. Starting checks the target's type and reads its current
 * preferred size; update does nothing unless that check succeeded.
 */
#include "action/PreferredSizeTo.h"

#include <new>

#include "engine/base/Log.h"
#include "engine/ui/Scale9Sprite.h"

namespace action {

PreferredSizeTo* PreferredSizeTo::create(float duration, const engine::Size& size)
{
    return engine::finishCreate(new (std::nothrow) PreferredSizeTo(),
                                [&](PreferredSizeTo* a) { return a->init(duration, size); });
}

bool PreferredSizeTo::init(float duration, const engine::Size& size)
{
    end_ = size;
    return initWithDuration(duration);
}

PreferredSizeTo* PreferredSizeTo::clone() const { return create(duration_, end_); }

void PreferredSizeTo::startWithTarget(engine::Node* target)
{
    engine::ActionInterval::startWithTarget(target);
    // Set afresh on each start, so a restart on another kind of target drops the old pointer. A
    // null target also casts to null and is logged.
    sprite_ = dynamic_cast<engine::ui::Scale9Sprite*>(target);
    if (!sprite_) {
        engine::log("PreferredSizeTo: the target is not a nine-slice sprite");
        return;
    }
    start_ = sprite_->getPreferredSize();
}

void PreferredSizeTo::update(float t)
{
    if (!sprite_ || !target_) return;
    // The weights add up to 1: from width 100 to 200, t = 0.25 gives 75 + 50 = 125, and t = 1
    // gives the end size itself.
    const float keep = 1.0f - t;
    sprite_->setPreferredSize(engine::Size(start_.width * keep + end_.width * t,
                                           start_.height * keep + end_.height * t));
}

}  // namespace action
