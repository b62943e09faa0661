/*
 * Turns the profile package's events into log lines, a loading indicator and message boxes. The
 * constructor walks kSubscriptions and registers one listener per row, each calling its member
 * function on this object, which must therefore live as long as the listeners can fire. Most
 * handlers first unpack the event into an Outcome and then act on it: the "started" handlers show
 * the indicator, and those for a finished, failed or cancelled operation hide it again. No state
 * is kept between events.
 */
#include "host/social/ProfileEventHandler.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "framework/scene/LoadingIndicator.h"
#include "framework/ui/Format.h"
#include "framework/ui/MessageBox.h"
#include "profile/EventData.h"
#include "profile/ProfileEvents.h"
#include "profile/Provider.h"
#include "profile/ProfileLog.h"
#include "profile/ProfileService.h"
#include "profile/Provider.h"
#include "profile/SocialActionType.h"
#include "profile/UserProfile.h"

namespace {

constexpr const char* kTag = "ProfileEventHandler >>>";

using Handler = void (ProfileEventHandler::*)(engine::EventCustom*);

// One row of the table below: an event name and the member function that answers it. To handle
// another event, add a row and a member; the constructor needs no change.
struct Subscription {
    const char* eventName;
    Handler handler;
};

namespace ev = profile::events;
namespace keys = profile::keys;

// In the handlers' slot order, which is also the order of subscription.
const Subscription kSubscriptions[] = {
    {ev::kProfileInitialized, &ProfileEventHandler::onProfileInitialized},
    {ev::kUserRating, &ProfileEventHandler::onUserRatingEvent},
    {ev::kLoginFailed, &ProfileEventHandler::onLoginFailed},
    {ev::kLoginFinished, &ProfileEventHandler::onLoginFinished},
    {ev::kLoginStarted, &ProfileEventHandler::onLoginStarted},
    {ev::kLoginCancelled, &ProfileEventHandler::onLoginCancelledEvent},
    {ev::kLogoutFailed, &ProfileEventHandler::onLogoutFailed},
    {ev::kLogoutFinished, &ProfileEventHandler::onLogoutFinished},
    {ev::kLogoutStarted, &ProfileEventHandler::onLogoutStarted},
    {ev::kGetContactsFailed, &ProfileEventHandler::onGetContactsFailed},
    {ev::kGetContactsFinished, &ProfileEventHandler::onGetContactsFinished},
    {ev::kGetContactsStarted, &ProfileEventHandler::onGetContactsStarted},
    {ev::kGetFeedFailed, &ProfileEventHandler::onGetFeedFailed},
    {ev::kGetFeedFinished, &ProfileEventHandler::onGetFeedFinished},
    {ev::kGetFeedStarted, &ProfileEventHandler::onGetFeedStarted},
    {ev::kSocialActionFailed, &ProfileEventHandler::onSocialActionFailedEvent},
    {ev::kSocialActionFinished, &ProfileEventHandler::onSocialActionFinishedEvent},
    {ev::kSocialActionStarted, &ProfileEventHandler::onSocialActionStartedEvent},
    {ev::kUserProfileUpdated, &ProfileEventHandler::onUserProfileUpdatedEvent},
};

// Takes finished text, so callers format first. Inside this file a plain log() means this tagged
// debug line, while engine::log writes without the tag.
void log(const std::string& text)
{
    profile::debugLog(kTag, text);
}

// The entries most events carry, read once before any effect.
struct Outcome {
    // kNoProvider is the fallback for an event without a provider entry, so `provider` holds
    // whatever name providerName gives that value.
    explicit Outcome(engine::EventCustom* event)
        : data(event),
          provider(profile::providerName(data.getInt(keys::kProvider, profile::kNoProvider))),
          payload(data.getString(keys::kPayload)),
          message(data.getString(keys::kMessage))
    {
    }
    // Looked up on demand rather than stored, because only the three social action handlers need
    // it.
    const char* action() const { return profile::socialActionName(data.getInt(keys::kSocialActionType)); }

    // Must stay the first member: members are initialised in the order they are declared, and the
    // three strings below are read out of this one.
    profile::EventData data;
    std::string provider;
    std::string payload;
    std::string message;
};

}  // namespace

ProfileEventHandler::ProfileEventHandler()
{
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (const Subscription& s : kSubscriptions) {
        // The lambda outlives this loop, so it captures its own copy of the member pointer and not
        // the loop variable.
        const Handler handler = s.handler;
        dispatcher->addCustomEventListener(s.eventName, [this, handler](engine::EventCustom* e) { (this->*handler)(e); });
    }
}

void ProfileEventHandler::onProfileInitialized(engine::EventCustom*)
{
    // The event is not read here or in the next handler; its arrival is all that gets reported.
    log("Profile has initialized");
}

void ProfileEventHandler::onUserRatingEvent(engine::EventCustom*)
{
    log("Market rating page has opened");
}

void ProfileEventHandler::onLoginFailed(engine::EventCustom* event)
{
    const Outcome o(event);
    log(vorn::format("Login to %s has failed: %s (%s)", o.provider.c_str(), o.message.c_str(), o.payload.c_str()));
    // Closes the indicator onLoginStarted opened. The finished and cancelled handlers do so too;
    // an ending that skipped it would leave the indicator on screen.
    vorn::HideLoading();
}

void ProfileEventHandler::onLoginFinished(engine::EventCustom* event)
{
    const Outcome o(event);
    // The player's name comes from the profile inside the event, which has to be rebuilt from its
    // generic value first.
    const profile::UserProfile user = profile::UserProfile::fromValue(o.data.get(keys::kUserProfile));
    // The message box hides the indicator itself; the hide after it is for when no box
    // could be shown.
    vorn::MessageBox(vorn::format("Bạn đăng nhập thành công %s,%s", user.getUsername().c_str(), o.payload.c_str()));
    vorn::HideLoading();
    // The provider named here is the one stored in the user's profile, not the event's own
    // provider entry that the other login lines use.
    log(vorn::format("onLoginFinished %s (%s)", profile::providerName(user.getProvider()), o.payload.c_str()));
}

void ProfileEventHandler::onLoginStarted(engine::EventCustom* event)
{
    const Outcome o(event);
    log(vorn::format("Login to %s has started (%s)", o.provider.c_str(), o.payload.c_str()));
    vorn::ShowLoading();
}

void ProfileEventHandler::onLoginCancelledEvent(engine::EventCustom* event)
{
    const Outcome o(event);
    // A cancelled login is logged without the message text, and no box is shown to the player.
    log(vorn::format("Login to %s has cancelled (%s)", o.provider.c_str(), o.payload.c_str()));
    vorn::HideLoading();
}

void ProfileEventHandler::onLogoutFailed(engine::EventCustom* event)
{
    const Outcome o(event);
    // The logout lines leave the payload out, unlike those for login, contacts and feed.
    log(vorn::format("Logout from %s has failed: %s", o.provider.c_str(), o.message.c_str()));
    vorn::HideLoading();
}

void ProfileEventHandler::onLogoutFinished(engine::EventCustom* event)
{
    const Outcome o(event);
    log(vorn::format("Logout from %s has finished", o.provider.c_str()));
    vorn::HideLoading();
}

void ProfileEventHandler::onLogoutStarted(engine::EventCustom* event)
{
    const Outcome o(event);
    log(vorn::format("Logout from %s has started", o.provider.c_str()));
    // Either onLogoutFailed or onLogoutFinished takes this indicator down again.
    vorn::ShowLoading();
}

void ProfileEventHandler::onGetContactsFailed(engine::EventCustom* event)
{
    const Outcome o(event);
    log(vorn::format("Get contacts from %s has FAILED: %s (%s)", o.provider.c_str(), o.message.c_str(),
                     o.payload.c_str()));
    vorn::HideLoading();
}

void ProfileEventHandler::onGetContactsFinished(engine::EventCustom* event)
{
    const Outcome o(event);
    // Held by reference to avoid copying the list; keep `o` in scope until the loop below is done,
    // as the list may belong to its data.
    const engine::ValueVector& contacts = o.data.getVector(keys::kContacts);
    log(vorn::format("Get contacts from %s has finished (%s)", o.provider.c_str(), o.payload.c_str()));
    // Each contact is turned into a UserProfile just to log its avatar link. An empty list leaves
    // only the summary line above.
    for (const engine::Value& contact : contacts) {
        engine::log("helo  %s", profile::UserProfile::fromValue(contact).getAvatarLink().c_str());
    }
    vorn::HideLoading();
}

void ProfileEventHandler::onGetContactsStarted(engine::EventCustom* event)
{
    const Outcome o(event);
    log(vorn::format("Get contacts from %s has started (%s)", o.provider.c_str(), o.payload.c_str()));
    vorn::ShowLoading();
}

void ProfileEventHandler::onGetFeedFailed(engine::EventCustom* event)
{
    const Outcome o(event);
    log(vorn::format("Get feed from %s has FAILED: %s (%s)", o.provider.c_str(), o.message.c_str(),
                     o.payload.c_str()));
    vorn::HideLoading();
}

void ProfileEventHandler::onGetFeedFinished(engine::EventCustom* event)
{
    const Outcome o(event);
    const engine::ValueVector& feeds = o.data.getVector(keys::kFeeds);
    log(vorn::format("Get feed from %s has finished (%s)", o.provider.c_str(), o.payload.c_str()));
    // Feed entries are printed as plain text and not converted to a profile as contacts are; three
    // entries give three FEED lines after the summary.
    for (const engine::Value& feed : feeds) log(vorn::format("FEED %s", feed.asString().c_str()));
    vorn::HideLoading();
}

void ProfileEventHandler::onGetFeedStarted(engine::EventCustom* event)
{
    const Outcome o(event);
    log(vorn::format("Get feed from %s has started (%s)", o.provider.c_str(), o.payload.c_str()));
    vorn::ShowLoading();
}

void ProfileEventHandler::onSocialActionFailedEvent(engine::EventCustom* event)
{
    const Outcome o(event);
    // Outcome keeps only the provider's name, while the service calls below need its number, so
    // the entry is read again with the same fallback.
    const int provider = o.data.getInt(keys::kProvider, profile::kNoProvider);
    vorn::HideLoading();
    log(vorn::format("Social action %s on %s has FAILED: %s (%s)", o.action(), o.provider.c_str(),
                     o.message.c_str(), o.payload.c_str()));
    // The usual cause is a lapsed session: sign in again so the player can retry.
    profile::ProfileService* service = profile::ProfileService::getInstance();
    // Signs in only when the provider has no session; with a live one, the failure ends at the log
    // line. The failed action is not repeated here, so the player has to start it again.
    if (!service->isLoggedIn(provider)) service->login(provider);
    vorn::HideLoading();
}

void ProfileEventHandler::onSocialActionFinishedEvent(engine::EventCustom* event)
{
    const Outcome o(event);
    vorn::MessageBox("Bạn đã thực hiện thành công");
    // Box first, then hide, as in onLoginFinished: the hide covers the case where no box appeared.
    vorn::HideLoading();
    log(vorn::format("Social action %s on %s has finished (%s)", o.action(), o.provider.c_str(), o.payload.c_str()));
}

void ProfileEventHandler::onSocialActionStartedEvent(engine::EventCustom* event)
{
    const Outcome o(event);
    vorn::ShowLoading();
    // action() reads the event again at this point, which works because `o` keeps the event's data
    // for the whole handler.
    log(vorn::format("Social action %s on %s has started (%s)", o.action(), o.provider.c_str(), o.payload.c_str()));
}

void ProfileEventHandler::onUserProfileUpdatedEvent(engine::EventCustom* event)
{
    const Outcome o(event);
    // Only the provider of the updated profile is used, for the log line; nothing on screen
    // changes and the indicator is left as it is.
    const profile::UserProfile user = profile::UserProfile::fromValue(o.data.get(keys::kUserProfile));
    log(vorn::format("onUserProfileUpdatedEvent %s", profile::providerName(user.getProvider())));
}
