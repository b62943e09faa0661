// The social-profile package's event names and dictionary keys, and how it posts an
// event: a custom event on the director's event dispatcher whose user data is an
// engine::ValueMap* (valid for the dispatch only; listeners copy what they keep).
#pragma once

#include <string>

#include "engine/base/Value.h"

namespace profile {

namespace events {
// Profile events, in the order a profile event handler subscribes to them.
constexpr const char* kProfileInitialized = "profile_initialized";
constexpr const char* kUserRating = "profile_user_rating";
constexpr const char* kLoginFailed = "profile_login_failed";
constexpr const char* kLoginFinished = "profile_login_finished";
constexpr const char* kLoginStarted = "profile_login_started";
constexpr const char* kLoginCancelled = "profile_login_cancelled";
constexpr const char* kLogoutFailed = "profile_logout_failed";
constexpr const char* kLogoutFinished = "profile_logout_finished";
constexpr const char* kLogoutStarted = "profile_logout_started";
constexpr const char* kGetContactsFailed = "profile_get_contacts_failed";
constexpr const char* kGetContactsFinished = "profile_get_contacts_finished";
constexpr const char* kGetContactsStarted = "profile_get_contacts_started";
constexpr const char* kGetFeedFailed = "profile_get_feed_failed";
constexpr const char* kGetFeedFinished = "profile_get_feed_finished";
constexpr const char* kGetFeedStarted = "profile_get_feed_started";
constexpr const char* kSocialActionFailed = "profile_social_action_failed";
constexpr const char* kSocialActionFinished = "profile_social_action_finished";
constexpr const char* kSocialActionStarted = "profile_social_action_started";
constexpr const char* kUserProfileUpdated = "profile_user_profile_updated";
// Core events.
constexpr const char* kRewardGiven = "core_reward_given";
constexpr const char* kRewardTaken = "core_reward_taken";
constexpr const char* kCustomEvent = "core_custom_event";
}  // namespace events

namespace keys {
constexpr const char* kProvider = "provider";                  // int, a Provider code
constexpr const char* kMessage = "message";                    // text (failures)
constexpr const char* kPayload = "payload";                    // text the caller passed along
constexpr const char* kUserProfile = "userProfile";            // a UserProfile map
constexpr const char* kSocialActionType = "socialActionType";  // int, a SocialActionType code
constexpr const char* kContacts = "contacts";                  // vector of UserProfile maps
constexpr const char* kFeeds = "feeds";                        // vector of texts
constexpr const char* kReward = "reward";                      // a Reward map
constexpr const char* kName = "name";                          // text (custom events)
}  // namespace keys

// Dispatches `name` now, on the calling (main) thread, with `data` as its dictionary.
void postEvent(const std::string& name, engine::ValueMap data = engine::ValueMap());

}  // namespace profile
