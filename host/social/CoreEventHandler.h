// CoreEventHandler: the game's reactions to the profile package's core events (rewards
// given and taken, custom events): a debug line each. Construction subscribes; the object
// must outlive the subscriptions (the application keeps it for the life of the process).
// Main thread only.
#pragma once

namespace engine {
class EventCustom;
}

class CoreEventHandler {
public:
    CoreEventHandler();

    void onRewardGivenEvent(engine::EventCustom* event);
    void onRewardTakenEvent(engine::EventCustom* event);
    void onCustomEvent(engine::EventCustom* event);
};
