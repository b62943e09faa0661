/*
 * Keeps the touches a listener has claimed, holding one reference for each. claim() retains,
 * unclaim() releases, and the destructor gives back what is left.
 */
#include "engine/events/EventListenerTouchOneByOne.h"

#include <algorithm>

#include "engine/events/Touch.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create()
{
    auto* listener = new (std::nothrow) EventListenerTouchOneByOne();
    if (listener) listener->autorelease();
    return listener;
}

EventListenerTouchOneByOne::~EventListenerTouchOneByOne()
{
    unclaimAll();
}

bool EventListenerTouchOneByOne::hasClaimed(const Touch* touch) const
{
    return std::find(claimed_.begin(), claimed_.end(), touch) != claimed_.end();
}

void EventListenerTouchOneByOne::claim(Touch* touch)
{
    // A second claim must not retain again, because unclaim() removes one entry and releases once.
    if (hasClaimed(touch)) return;
    touch->retain();
    claimed_.push_back(touch);
}

void EventListenerTouchOneByOne::unclaim(Touch* touch)
{
    auto it = std::find(claimed_.begin(), claimed_.end(), touch);
    if (it == claimed_.end()) return;
    // Erased first, so the list never holds a touch that the release has destroyed.
    claimed_.erase(it);
    touch->release();
}

void EventListenerTouchOneByOne::unclaimAll()
{
    for (Touch* touch : claimed_) touch->release();
    claimed_.clear();
}

}  // namespace engine
