#include "profile/ProfileService.h"

#include <cstdlib>
#include <functional>
#include <utility>

#include "engine/base/Value.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/scene/Director.h"
#include "profile/ProfileEvents.h"
#include "profile/Provider.h"
#include "profile/UserProfile.h"

namespace profile {
namespace {

engine::ValueMap outcome(int provider, const std::string& payload)
{
    engine::ValueMap data;
    data[keys::kProvider] = provider;
    data[keys::kPayload] = payload;
    return data;
}

// The desktop's account is the local user's.
std::string localUserName()
{
    const char* user = std::getenv("USER");
    return user && *user ? std::string(user) : std::string("player");
}

void nextFrame(std::function<void()> fn)
{
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(std::move(fn));
}

}  // namespace

ProfileService* ProfileService::getInstance()
{
    static ProfileService service;
    return &service;
}

bool ProfileService::isLoggedIn(int provider) const
{
    return loggedIn_.count(provider) != 0;
}

UserProfile ProfileService::getStoredUserProfile(int provider) const
{
    auto it = profiles_.find(provider);
    return it == profiles_.end() ? UserProfile() : it->second;
}

void ProfileService::login(int provider, const std::string& payload)
{
    // Started comes on the next frame and the end on the one after, never inside the call:
    // a handler that logs in while it closes the loading indicator (a failed social action)
    // would otherwise have its own close undo the indicator the start shows.
    nextFrame([this, provider, payload] {
        postEvent(events::kLoginStarted, outcome(provider, payload));
        nextFrame([this, provider, payload] { finishLogin(provider, payload); });
    });
}

void ProfileService::logout(int provider, const std::string& payload)
{
    postEvent(events::kLogoutStarted, outcome(provider, payload));
    nextFrame([this, provider, payload] { finishLogout(provider, payload); });
}

void ProfileService::finishLogin(int provider, const std::string& payload)
{
    engine::ValueMap data = outcome(provider, payload);
    if (!isKnownProvider(provider)) {
        data[keys::kMessage] = "unknown provider";
        postEvent(events::kLoginFailed, std::move(data));
        return;
    }
    loggedIn_.insert(provider);
    // The local account has one name: it is the last name too.
    profiles_[provider] = UserProfile(provider, localUserName(), std::string(), localUserName());
    data[keys::kUserProfile] = profiles_[provider].toValue();
    postEvent(events::kLoginFinished, std::move(data));
}

void ProfileService::finishLogout(int provider, const std::string& payload)
{
    engine::ValueMap data = outcome(provider, payload);
    if (loggedIn_.erase(provider) == 0) {
        data[keys::kMessage] = "not logged in";
        postEvent(events::kLogoutFailed, std::move(data));
        return;
    }
    postEvent(events::kLogoutFinished, std::move(data));
}

}  // namespace profile
