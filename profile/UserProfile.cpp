#include "profile/UserProfile.h"

#include "profile/Provider.h"

#include <utility>

namespace profile {
namespace {

constexpr const char* kProviderKey = "provider";
constexpr const char* kUsernameKey = "username";
constexpr const char* kAvatarLinkKey = "avatarLink";

const engine::Value& entry(const engine::ValueMap& map, const char* key)
{
    auto it = map.find(key);
    return it == map.end() ? engine::Value::Null : it->second;
}

}  // namespace

UserProfile::UserProfile(int provider, std::string username, std::string avatarLink)
    : provider_(provider), username_(std::move(username)), avatarLink_(std::move(avatarLink))
{
}

UserProfile UserProfile::fromValue(const engine::Value& value)
{
    const engine::ValueMap& map = value.asValueMap();
    const engine::Value& provider = entry(map, kProviderKey);
    // A profile that names no network is no network's, not Facebook's (code 0).
    return UserProfile(provider.isNull() ? kNoProvider : provider.asInt(), entry(map, kUsernameKey).asString(),
                       entry(map, kAvatarLinkKey).asString());
}

engine::Value UserProfile::toValue() const
{
    engine::ValueMap map;
    map[kProviderKey] = provider_;
    map[kUsernameKey] = username_;
    map[kAvatarLinkKey] = avatarLink_;
    return engine::Value(std::move(map));
}

}  // namespace profile
