// ProfileService: the package's logins. On the desktop there is no network to ask, so a
// login to a known provider signs in the local account and one to any other code fails;
// either way the outcome arrives as an event on the next frame, as a phone's would after
// its dialog. Main thread only.
#pragma once

#include <map>
#include <set>
#include <string>

#include "profile/UserProfile.h"

namespace profile {

class ProfileService {
public:
    static ProfileService* getInstance();

    bool isLoggedIn(int provider) const;
    // The profile of the last login to `provider`; an empty one when there was none.
    UserProfile getStoredUserProfile(int provider) const;

    // Posts login-started now; on the next frame login-finished (with the user profile)
    // or login-failed (with a message). `payload` is handed back in every one of them.
    void login(int provider, const std::string& payload = std::string());
    // Posts logout-started now; on the next frame logout-finished, or logout-failed when
    // the player was not logged in to `provider`.
    void logout(int provider, const std::string& payload = std::string());

private:
    ProfileService() = default;

    void finishLogin(int provider, const std::string& payload);
    void finishLogout(int provider, const std::string& payload);

    std::set<int> loggedIn_;
    std::map<int, UserProfile> profiles_;
};

}  // namespace profile
