// EventData: read access to the dictionary of one of the package's events. A missing
// entry reads as 0, "" or an empty list, so listeners never fail on a short event.
#pragma once

#include <string>

#include "engine/base/Value.h"

namespace engine {
class EventCustom;
}

namespace profile {

class EventData {
public:
    // `event` is one of the package's events (user data an engine::ValueMap* or null);
    // both must outlive this reader.
    explicit EventData(const engine::EventCustom* event);

    // Value::Null when missing.
    const engine::Value& get(const char* key) const;
    int getInt(const char* key) const { return get(key).asInt(); }
    // `fallback` when the entry is missing.
    int getInt(const char* key, int fallback) const
    {
        const engine::Value& value = get(key);
        return value.isNull() ? fallback : value.asInt();
    }
    std::string getString(const char* key) const { return get(key).asString(); }
    const engine::ValueVector& getVector(const char* key) const { return get(key).asValueVector(); }

private:
    const engine::ValueMap* map_ = nullptr;
};

}  // namespace profile
