/*
 * Lets time pass without touching the target: only the duration matters, so a clone and a reverse
 * are the same new delay.
 */
#include "engine/actions/DelayTime.h"

#include <new>

namespace engine {

DelayTime* DelayTime::create(float duration)
{
    return finishCreate(new (std::nothrow) DelayTime(), [&](DelayTime* d) { return d->init(duration); });
}

bool DelayTime::init(float duration)
{
    initWithDuration(duration);
    return true;
}

DelayTime* DelayTime::clone() const { return create(getDuration()); }

DelayTime* DelayTime::reverse() const { return create(getDuration()); }

void DelayTime::update(float) {}

}  // namespace engine
