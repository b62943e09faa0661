// UserProfile: a player's account on one provider (provider code, user name, avatar link,
// last name), carried in events as a ValueMap with the keys "provider", "username",
// "avatarLink" and "lastName".
#pragma once

#include <string>

#include "engine/base/Value.h"

namespace profile {

class UserProfile {
public:
    UserProfile() = default;
    UserProfile(int provider, std::string username, std::string avatarLink, std::string lastName = std::string());
    // Reads a profile map; missing entries (or a value that is no map) read as 0 and "".
    static UserProfile fromValue(const engine::Value& value);

    int getProvider() const { return provider_; }
    const std::string& getUsername() const { return username_; }
    const std::string& getAvatarLink() const { return avatarLink_; }
    // The family name the network gives, the name a posted score carries; may be empty.
    const std::string& getLastName() const { return lastName_; }

    engine::Value toValue() const;

private:
    int provider_ = 0;
    std::string username_;
    std::string avatarLink_;
    std::string lastName_;
};

}  // namespace profile
