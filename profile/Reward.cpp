/*
 * Converts a reward to and from its event map; both directions share one key, so a name written by
 * toValue is found again by fromValue.
 */
#include "profile/Reward.h"

namespace profile {
namespace {
constexpr const char* kNameKey = "name";
}

Reward Reward::fromValue(const engine::Value& value)
{
    const engine::ValueMap& map = value.asValueMap();
    auto it = map.find(kNameKey);
    return it == map.end() ? Reward() : Reward(it->second.asString());
}

engine::Value Reward::toValue() const
{
    engine::ValueMap map;
    map[kNameKey] = name_;
    return engine::Value(std::move(map));
}

}  // namespace profile
