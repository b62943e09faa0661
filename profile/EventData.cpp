/*
 * Looks entries up in an event's own dictionary without copying it; a null event or null user data
 * leaves no map, so every lookup yields Value::Null.
 */
#include "profile/EventData.h"

#include "engine/events/EventCustom.h"

namespace profile {

EventData::EventData(const engine::EventCustom* event)
{
    if (event) map_ = static_cast<const engine::ValueMap*>(event->getUserData());
}

const engine::Value& EventData::get(const char* key) const
{
    if (!map_) return engine::Value::Null;
    auto it = map_->find(key);
    return it == map_->end() ? engine::Value::Null : it->second;
}

}  // namespace profile
