/*
 * Checks the events the process-wide ProfileService posts for logins and logouts, and the session
 * state that goes with them. A request posts nothing by itself; the tests step the engine and then
 * compare the names recorded so far. A login starts on one frame and ends on the next, while a
 * logout starts and ends within a single frame.
 */
#include "profile/ProfileService.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "profile/EventData.h"
#include "profile/ProfileEvents.h"
#include "profile/Provider.h"
#include "profile/UserProfile.h"
#include "support/EngineFixture.h"

namespace {

namespace ev = profile::events;
namespace keys = profile::keys;

// Owns a copy of the event, so tests can inspect it long after the dispatch has ended.
struct Posted {
    std::string name;
    engine::ValueMap data;
};

// Records the service's events, with a copy of their dictionaries.
class ProfileServiceTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine().runScene();
        // The service is process-wide: start every test logged out.
        for (int p : {profile::kFacebook, profile::kTwitter, profile::kGoogle}) {
            if (service()->isLoggedIn(p)) {
                service()->logout(p);
                // The logout is carried out on a frame, so without this step the session would
                // still be open when the test begins.
                engine().step();
            }
        }
        // Listening starts only after the logouts above, which keeps their events out of the
        // record.
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        for (const char* name : {ev::kLoginStarted, ev::kLoginFinished, ev::kLoginFailed, ev::kLogoutStarted,
                                 ev::kLogoutFinished, ev::kLogoutFailed}) {
            dispatcher->addCustomEventListener(name, [this, name](engine::EventCustom* e) {
                const auto* data = static_cast<const engine::ValueMap*>(e->getUserData());
                // An event may come without a dictionary; it is then recorded with an empty one.
                posted.push_back({name, data ? *data : engine::ValueMap()});
            });
        }
    }
    static profile::ProfileService* service() { return profile::ProfileService::getInstance(); }
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const Posted& p : posted) out.push_back(p.name);
        return out;
    }

    std::vector<Posted> posted;
};

TEST_F(ProfileServiceTest, LoginPostsStartedOnTheNextFrameAndFinishesOnTheOneAfterWithTheProfile)
{
    service()->login(profile::kGoogle, "from test");
    EXPECT_TRUE(names().empty());
    engine().step();
    // Must be an ASSERT: the lines below index into the record and would read past its end if the
    // event were absent.
    ASSERT_EQ(names(), std::vector<std::string>{ev::kLoginStarted});
    EXPECT_EQ(posted[0].data.at(keys::kProvider).asInt(), profile::kGoogle);
    EXPECT_EQ(posted[0].data.at(keys::kPayload).asString(), "from test");
    // Being started is not being logged in; the session opens only with the finish event.
    EXPECT_FALSE(service()->isLoggedIn(profile::kGoogle));

    engine().step();
    ASSERT_EQ(names(), (std::vector<std::string>{ev::kLoginStarted, ev::kLoginFinished}));
    const profile::UserProfile user = profile::UserProfile::fromValue(posted[1].data.at(keys::kUserProfile));
    EXPECT_EQ(user.getProvider(), profile::kGoogle);
    EXPECT_FALSE(user.getUsername().empty());
    EXPECT_EQ(posted[1].data.at(keys::kPayload).asString(), "from test");
    EXPECT_TRUE(service()->isLoggedIn(profile::kGoogle));
    EXPECT_FALSE(service()->isLoggedIn(profile::kFacebook));
}

TEST_F(ProfileServiceTest, LoginToAnUnknownProviderFails)
{
    service()->login(42);
    // An unknown provider is not refused up front. It takes the same two frames as a good login,
    // and only the second one differs.
    engine().step(2);
    ASSERT_EQ(names(), (std::vector<std::string>{ev::kLoginStarted, ev::kLoginFailed}));
    EXPECT_EQ(posted[1].data.at(keys::kMessage).asString(), "unknown provider");
    EXPECT_FALSE(service()->isLoggedIn(42));
}

TEST_F(ProfileServiceTest, LogoutEndsTheSessionAndFailsWhenThereIsNone)
{
    service()->login(profile::kTwitter);
    engine().step(2);
    service()->logout(profile::kTwitter);
    engine().step();
    EXPECT_FALSE(service()->isLoggedIn(profile::kTwitter));
    // The second logout has no session to end, yet it still posts its start before failing, so
    // listeners get a start and a result in both cases.
    service()->logout(profile::kTwitter);
    engine().step();
    EXPECT_EQ(names(), (std::vector<std::string>{ev::kLoginStarted, ev::kLoginFinished, ev::kLogoutStarted,
                                                 ev::kLogoutFinished, ev::kLogoutStarted, ev::kLogoutFailed}));
    EXPECT_EQ(posted.back().data.at(keys::kMessage).asString(), "not logged in");
}

}  // namespace
