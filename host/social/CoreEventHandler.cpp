/*
 * Listens for three profile events on the engine's dispatcher and writes a debug line for each one
 * that arrives. The constructor binds each event name to a member function through a lambda that
 * holds `this`. The handlers pull what they need out of the event by key and change nothing, and
 * the two reward handlers share rewardName().
 */
#include "host/social/CoreEventHandler.h"

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "framework/ui/Format.h"
#include "profile/EventData.h"
#include "profile/ProfileEvents.h"
#include "profile/ProfileLog.h"
#include "profile/Reward.h"

namespace {

constexpr const char* kTag = "CoreEventHandler >>>";

// The event carries the reward as a generic value under kReward, so it is first rebuilt as a
// Reward and then asked for its name.
std::string rewardName(engine::EventCustom* event)
{
    return profile::Reward::fromValue(profile::EventData(event).get(profile::keys::kReward)).getName();
}

}  // namespace

CoreEventHandler::CoreEventHandler()
{
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->addCustomEventListener(profile::events::kRewardGiven,
                                       [this](engine::EventCustom* e) { onRewardGivenEvent(e); });
    dispatcher->addCustomEventListener(profile::events::kRewardTaken,
                                       [this](engine::EventCustom* e) { onRewardTakenEvent(e); });
    dispatcher->addCustomEventListener(profile::events::kCustomEvent,
                                       [this](engine::EventCustom* e) { onCustomEvent(e); });
}

void CoreEventHandler::onRewardGivenEvent(engine::EventCustom* event)
{
    const std::string name = rewardName(event);
    profile::debugLog(kTag, vorn::format("Reward %s was given", name.c_str()));
}

void CoreEventHandler::onRewardTakenEvent(engine::EventCustom* event)
{
    const std::string name = rewardName(event);
    profile::debugLog(kTag, vorn::format("Reward %s was taken", name.c_str()));
}

void CoreEventHandler::onCustomEvent(engine::EventCustom* event)
{
    // Here the name is a string entry of the event itself, so no Reward is involved.
    const std::string name = profile::EventData(event).getString(profile::keys::kName);
    profile::debugLog(kTag, vorn::format("Custom event arrived %s", name.c_str()));
}
