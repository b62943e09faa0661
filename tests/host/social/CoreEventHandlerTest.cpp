/*
 * Posts reward and custom events and compares everything a CoreEventHandler writes to the system
 * log, tag and order included. The fixture supplies the log capture, and the handler only has to
 * exist to hear the events.
 */
#include "host/social/CoreEventHandler.h"

#include <gtest/gtest.h>

#include <memory>

#include "host/social/SocialFixture.h"
#include "profile/Reward.h"

namespace {

namespace ev = profile::events;
namespace keys = profile::keys;

class CoreEventHandlerTest : public SocialFixture {
protected:
    void SetUp() override
    {
        SocialFixture::SetUp();
        handler = std::make_unique<CoreEventHandler>();
        // Drops whatever set-up logged, since the test compares the whole list and one stray line
        // would fail it.
        clearSystemLines();
    }
    std::unique_ptr<CoreEventHandler> handler;
};

TEST_F(CoreEventHandlerTest, LogsRewardsAndCustomEvents)
{
    profile::postEvent(ev::kRewardGiven, {{keys::kReward, profile::Reward("gold").toValue()}});
    profile::postEvent(ev::kRewardTaken, {{keys::kReward, profile::Reward("silver").toValue()}});
    profile::postEvent(ev::kCustomEvent, {{keys::kName, "level_up"}});
    profile::postEvent(ev::kRewardGiven);  // a short dictionary reads as an empty name
    const char* tag = "CoreEventHandler >>>";
    // The last line has two spaces in a row: the empty reward name sits between them.
    EXPECT_EQ(systemLines(), (std::vector<Line>{{tag, "Reward gold was given"},
                                                {tag, "Reward silver was taken"},
                                                {tag, "Custom event arrived level_up"},
                                                {tag, "Reward  was given"}}));
}

}  // namespace
