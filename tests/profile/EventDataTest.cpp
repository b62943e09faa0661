/*
 * Checks how EventData reads an event's dictionary and how profiles and rewards are rebuilt from
 * its values. One test covers absent or ill-typed input, which must give defaults; the other
 * covers a full round trip through toValue and fromValue.
 */
#include "profile/EventData.h"
#include "profile/Provider.h"

#include <gtest/gtest.h>

#include "engine/events/EventCustom.h"
#include "profile/ProfileEvents.h"
#include "profile/Reward.h"
#include "profile/UserProfile.h"

namespace {

namespace keys = profile::keys;

TEST(EventDataTest, MissingEntriesAndMissingDictionariesReadAsEmpty)
{
    // The profile entry is present but has the wrong type, so fromValue has to fall back just as
    // it does for a missing entry.
    engine::ValueMap map{{keys::kPayload, engine::Value("p")}, {keys::kUserProfile, engine::Value("not a map")}};
    engine::EventCustom withData("e", &map);
    engine::EventCustom withoutData("e");
    // The three sources are a dictionary lacking most keys, an event without a dictionary, and no
    // event at all. They must all read alike.
    for (const profile::EventData& data :
         {profile::EventData(&withData), profile::EventData(&withoutData), profile::EventData(nullptr)}) {
        EXPECT_EQ(data.getInt(keys::kProvider), 0);
        // A caller's default replaces the usual 0, which matters for providers because 0 is a real
        // one.
        EXPECT_EQ(data.getInt(keys::kProvider, profile::kNoProvider), profile::kNoProvider);
        EXPECT_EQ(data.getString(keys::kMessage), "");
        EXPECT_TRUE(data.getVector(keys::kContacts).empty());
        const profile::UserProfile user = profile::UserProfile::fromValue(data.get(keys::kUserProfile));
        EXPECT_EQ(user.getProvider(), profile::kNoProvider);  // not Facebook, whose code is 0
        EXPECT_EQ(user.getUsername(), "");
        EXPECT_EQ(profile::Reward::fromValue(data.get(keys::kReward)).getName(), "");
    }
    EXPECT_EQ(profile::EventData(&withData).getString(keys::kPayload), "p");
}

TEST(EventDataTest, ProfilesAndRewardsReadBackFromTheirDictionaries)
{
    engine::ValueMap map{{keys::kUserProfile, profile::UserProfile(2, "Lan", "http://a/1.png", "Nguyễn").toValue()},
                         {keys::kReward, profile::Reward("gold").toValue()}};
    // The event is given the map's address, so the map has to outlive the reads below.
    engine::EventCustom event("e", &map);
    const profile::EventData data(&event);
    const profile::UserProfile user = profile::UserProfile::fromValue(data.get(keys::kUserProfile));
    EXPECT_EQ(user.getProvider(), 2);
    EXPECT_EQ(user.getUsername(), "Lan");
    EXPECT_EQ(user.getAvatarLink(), "http://a/1.png");
    EXPECT_EQ(user.getLastName(), "Nguyễn");
    EXPECT_EQ(profile::Reward::fromValue(data.get(keys::kReward)).getName(), "gold");
}

}  // namespace
