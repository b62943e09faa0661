/*
 * Plays several runs of the UserData singleton in one process, over stored settings and a clock
 * that the tests control. getInstance builds the object from the store when there is none, and
 * deleting it saves the record, so a delete followed by getInstance stands for a restart. Setters
 * change memory only, while the add calls checked here and saveData write to the store. The day is
 * compared when an instance is built, so a test must move the clock before asking for the next
 * one.
 */
#include "game/UserData.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "engine/platform/UserDefault.h"
#include "framework/online/DateTimeUtil.h"
#include "support/EngineFixture.h"

namespace {

// Local noon of a calendar date. std::tm counts years from 1900 and months from 0, so 2015, 3, 11
// is stored as 115, 2, 11; the -1 lets mktime work out daylight saving itself.
std::time_t noonOf(int year, int month, int day)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

// The sequence matters: the reset test compares it element by element with the keys of
// savedValues(). "Time" is stored apart from the record and so is not listed.
const std::vector<std::string> kSavedOrder{"Beginner", "Bomb",       "ColorBubble", "Hourglass", "Gold",
                                           "BestScore", "HaveRaffle", "Rebirth",     "RETime",    "Score",
                                           "Level",    "IsGameOver", "NewGift"};

// Each test starts with empty stored settings; deleting the record ends a "run".
class UserDataTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        today = noonOf(2015, 3, 11);  // day 10
        // The lambda reads the member at each call, so assigning today is enough to move the
        // clock.
        DateTimeUtil::setClock([this] { return today; });
    }
    void TearDown() override
    {
        // Deleting saves, so it has to come while the settings and the clock are still in place.
        // The clock is then cleared because its lambda holds this fixture's pointer.
        delete UserData::getInstance();
        DateTimeUtil::setClock(nullptr);
        EngineFixture::TearDown();
    }
    static engine::UserDefault* stored() { return engine::UserDefault::getInstance(); }
    static bool anyKeyStored()
    {
        // -77 is a default that no test stores: getting it back means the key is absent, whereas a
        // stored 0 still counts as present.
        for (const std::string& key : kSavedOrder) {
            if (stored()->getIntegerForKey(key, -77) != -77) return true;
        }
        return stored()->getIntegerForKey("Time", -77) != -77;
    }

    std::time_t today = 0;
};

TEST_F(UserDataTest, TheFirstRunIsAFreshProfileThatStoresNothingUntilTheFirstAdd)
{
    UserData* data = UserData::getInstance();
    EXPECT_EQ(data, UserData::getInstance());
    for (int value : {data->getScore(), data->getBomb(), data->getColorBubble(), data->getHourglass(), data->getGold(),
                      data->getRebirth(), data->getBestScore(), static_cast<int>(data->getLevel())}) {
        EXPECT_EQ(value, 0);
    }
    EXPECT_EQ(data->getRETime(), 60);
    EXPECT_FALSE(data->getIsBeginner());
    EXPECT_TRUE(data->getBeginner());
    EXPECT_TRUE(data->getRaffle());
    EXPECT_FALSE(data->getHaveRaffle());
    EXPECT_TRUE(data->getIsGameOver());
    EXPECT_TRUE(data->getNewGift());
    EXPECT_TRUE(data->getUserProp());
    EXPECT_TRUE(data->isMusicOn());
    EXPECT_FALSE(anyKeyStored());

    data->setGold(5);  // a setter saves nothing
    EXPECT_FALSE(anyKeyStored());
    // One add writes the whole record, including the gold of 5 that the setter had left in memory.
    data->addBomb(2);
    EXPECT_EQ(stored()->getIntegerForKey("Bomb", -1), 2);
    EXPECT_EQ(stored()->getIntegerForKey("Gold", -1), 5);
    // The key follows getIsBeginner(), which is false here, and not getBeginner(), which was true
    // above. The default of true makes a missing key fail.
    EXPECT_FALSE(stored()->getBoolForKey("Beginner", true));
    EXPECT_EQ(stored()->getIntegerForKey("RETime", -1), 60);
}

TEST_F(UserDataTest, ALaterRunReadsTheRecordAndANewDayClearsTheRaffle)
{
    UserData* first = UserData::getInstance();
    first->addGold(7);
    first->setHaveRaffle(true);
    first->setScore(40);
    first->setLevel(3);
    delete first;  // saves
    // The record does not include the day, so the test stores it (10) to make the next run fall on
    // the same day.
    stored()->setIntegerForKey("Time", GetTime());

    // The same day: the raffle flag is read back.
    UserData* sameDay = UserData::getInstance();
    EXPECT_TRUE(sameDay->getHaveRaffle());
    EXPECT_EQ(sameDay->getGold(), 7);
    EXPECT_EQ(sameDay->getScore(), 40);
    EXPECT_EQ(sameDay->getLevel(), 3u);
    EXPECT_FALSE(sameDay->getBeginner());
    EXPECT_FALSE(sameDay->getIsBeginner());
    EXPECT_FALSE(sameDay->getRaffle());
    EXPECT_TRUE(sameDay->isMusicOn());
    EXPECT_EQ(sameDay->getRETime(), 60);
    // This saves the raffle flag as true again, so the false read next must come from the change
    // of day, 10 to 11.
    delete sameDay;

    // The next day: cleared, and the new day is stored.
    today = noonOf(2015, 3, 12);
    UserData* nextDay = UserData::getInstance();
    EXPECT_FALSE(nextDay->getHaveRaffle());
    EXPECT_EQ(stored()->getIntegerForKey("Time", -1), 11);
    EXPECT_EQ(nextDay->getGold(), 7);
}

TEST_F(UserDataTest, AddScorePastTheBestRaisesItAndSaves)
{
    UserData* data = UserData::getInstance();
    data->setBestScore(100);
    data->addScore(60);
    EXPECT_EQ(data->getScore(), 60);
    EXPECT_EQ(data->getBestScore(), 100);
    // 60 stays below the best of 100, but 120 passes it and becomes the new best.
    data->addScore(60);
    EXPECT_EQ(data->getScore(), 120);
    EXPECT_EQ(data->getBestScore(), 120);
    EXPECT_EQ(stored()->getIntegerForKey("BestScore", -1), 120);
    EXPECT_EQ(stored()->getIntegerForKey("Score", -1), 120);
    data->addBestScore(5);
    data->addLevel(2);
    EXPECT_EQ(stored()->getIntegerForKey("BestScore", -1), 125);
    EXPECT_EQ(stored()->getIntegerForKey("Level", -1), 2);
}

TEST_F(UserDataTest, ResetsKeepWhatTheyShouldAndSaveDataWritesEveryKeyInOrder)
{
    UserData* data = UserData::getInstance();
    data->addRebirth(4);
    data->addHourglass(3);
    data->addColorBubble(2);
    // The two resets differ: newReset leaves level 1 and RETime 61, while reset leaves level 0,
    // clears the hourglasses and keeps the 4 rebirths.
    data->newReset();
    EXPECT_EQ(data->getRETime(), 61);
    EXPECT_EQ(data->getLevel(), 1u);
    EXPECT_EQ(data->getScore(), 0);
    data->reset();
    EXPECT_EQ(data->getRebirth(), 4);
    EXPECT_EQ(data->getHourglass(), 0);
    EXPECT_EQ(data->getLevel(), 0u);
    EXPECT_TRUE(data->getIsBeginner());

    // All three are set opposite to a fresh profile's values, so defaults cannot pass for saved
    // ones.
    data->setIsGameOver(false);
    data->setNewGift(false);
    data->setHaveRaffle(true);
    data->saveData();
    std::vector<std::string> keys;
    for (const auto& [key, value] : data->savedValues()) {
        keys.push_back(key);
        const bool flag = value.getType() == engine::Value::Type::Bool;
        if (flag) {
            // The default is the opposite of the expected flag, so a key that was never written
            // fails the check.
            EXPECT_EQ(stored()->getBoolForKey(key, !value.asBool()), value.asBool()) << key;
        } else {
            EXPECT_EQ(stored()->getIntegerForKey(key, -1), value.asInt()) << key;
        }
    }
    EXPECT_EQ(keys, kSavedOrder);
    EXPECT_TRUE(stored()->getBoolForKey("Beginner", false));
    EXPECT_TRUE(stored()->getBoolForKey("HaveRaffle", false));
    EXPECT_FALSE(stored()->getBoolForKey("IsGameOver", true));
    EXPECT_EQ(stored()->getIntegerForKey("Rebirth", -1), 4);
}

TEST_F(UserDataTest, DestructionSavesAndTheNextInstanceIsNew)
{
    UserData* data = UserData::getInstance();
    data->setGold(9);
    // The setter stored nothing, so the 9 found afterwards was written by the destructor.
    delete data;
    EXPECT_EQ(stored()->getIntegerForKey("Gold", -1), 9);
    UserData* next = UserData::getInstance();
    // A new object may reuse the old address, so it is recognised by what it read and not by its
    // pointer.
    EXPECT_EQ(next->getGold(), 9);
    EXPECT_FALSE(next->getBeginner());
}

}  // namespace
