// ProfileEventHandler: the game's reactions to the profile package's profile events: a
// debug line each, the loading indicator around long operations, a message box for a
// finished login or social action, and a login retry after a failed social action.
// Construction subscribes every handler on the director's event dispatcher; the object
// must outlive those subscriptions (the application keeps it for the life of the process).
// Main thread only.
#pragma once

namespace engine {
class EventCustom;
}

class ProfileEventHandler {
public:
    ProfileEventHandler();
    virtual ~ProfileEventHandler() = default;

    virtual void onProfileInitialized(engine::EventCustom* event);
    virtual void onUserRatingEvent(engine::EventCustom* event);
    virtual void onLoginFailed(engine::EventCustom* event);
    virtual void onLoginFinished(engine::EventCustom* event);
    virtual void onLoginStarted(engine::EventCustom* event);
    virtual void onLoginCancelledEvent(engine::EventCustom* event);
    virtual void onLogoutFailed(engine::EventCustom* event);
    virtual void onLogoutFinished(engine::EventCustom* event);
    virtual void onLogoutStarted(engine::EventCustom* event);
    virtual void onGetContactsFailed(engine::EventCustom* event);
    virtual void onGetContactsFinished(engine::EventCustom* event);
    virtual void onGetContactsStarted(engine::EventCustom* event);
    virtual void onGetFeedFailed(engine::EventCustom* event);
    virtual void onGetFeedFinished(engine::EventCustom* event);
    virtual void onGetFeedStarted(engine::EventCustom* event);
    virtual void onSocialActionFailedEvent(engine::EventCustom* event);
    virtual void onSocialActionFinishedEvent(engine::EventCustom* event);
    virtual void onSocialActionStartedEvent(engine::EventCustom* event);
    virtual void onUserProfileUpdatedEvent(engine::EventCustom* event);
};
