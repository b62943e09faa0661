#include "profile/ProfileEvents.h"

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace profile {

void postEvent(const std::string& name, engine::ValueMap data)
{
    // `data` lives on this frame until every listener has run.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, &data);
}

}  // namespace profile
