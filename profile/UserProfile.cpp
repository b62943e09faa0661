/*
 * Converts a profile to and from the map that events carry, with both directions using the same
 * four keys. Reading looks up each entry separately, so one missing field does not disturb the
 * others.
 */
#include "profile/UserProfile.h"

#include "profile/Provider.h"

#include <utility>

namespace profile {
namespace {

constexpr const char* kProviderKey = "provider";
constexpr const char* kUsernameKey = "username";
constexpr const char* kAvatarLinkKey = "avatarLink";
constexpr const char* kLastNameKey = "lastName";

// Returns a reference into `map` or to the shared Null value, so the map must outlive the result.
const engine::Value& entry(const engine::ValueMap& map, const char* key)
{
    auto it = map.find(key);
    return it == map.end() ? engine::Value::Null : it->second;
}

}  // namespace

UserProfile::UserProfile(int provider, std::string username, std::string avatarLink, std::string lastName)
    : provider_(provider),
      username_(std::move(username)),
      avatarLink_(std::move(avatarLink)),
      lastName_(std::move(lastName))
{
}

UserProfile UserProfile::fromValue(const engine::Value& value)
{
    const engine::ValueMap& map = value.asValueMap();
    const engine::Value& provider = entry(map, kProviderKey);
    // A profile that names no network is no network's, not Facebook's (code 0).
    return UserProfile(provider.isNull() ? kNoProvider : provider.asInt(), entry(map, kUsernameKey).asString(),
                       entry(map, kAvatarLinkKey).asString(), entry(map, kLastNameKey).asString());
}

// Writes all four entries, even empty ones, so fromValue on the result never takes its
// missing-provider branch.
engine::Value UserProfile::toValue() const
{
    engine::ValueMap map;
    map[kProviderKey] = provider_;
    map[kUsernameKey] = username_;
    map[kAvatarLinkKey] = avatarLink_;
    map[kLastNameKey] = lastName_;
    return engine::Value(std::move(map));
}

}  // namespace profile
