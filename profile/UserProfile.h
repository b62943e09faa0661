// UserProfile: a player's account on one provider (provider code, user name, avatar
// link), carried in events as a ValueMap with the keys "provider", "username", "avatarLink".
#pragma once

#include <string>

#include "engine/base/Value.h"

namespace profile {

class UserProfile {
public:
    UserProfile() = default;
    UserProfile(int provider, std::string username, std::string avatarLink);
    // Reads a profile map; missing entries (or a value that is no map) read as 0 and "".
    static UserProfile fromValue(const engine::Value& value);

    int getProvider() const { return provider_; }
    const std::string& getUsername() const { return username_; }
    const std::string& getAvatarLink() const { return avatarLink_; }

    engine::Value toValue() const;

private:
    int provider_ = 0;
    std::string username_;
    std::string avatarLink_;
};

}  // namespace profile
