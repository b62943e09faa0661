/*
 * Keeps one profile record in memory and copies it to and from the stored user settings. The first
 * getInstance() creates the record and runs init, which either sets up a first-run profile or
 * loads the stored one. Afterwards the add methods change a field and call saveData, which writes
 * the whole list from savedValues, so values changed earlier through plain setters are stored
 * along with it.
 */
#include "game/UserData.h"

#include <string>
#include <utility>

#include "engine/platform/UserDefault.h"
#include "framework/online/DateTimeUtil.h"

namespace {

UserData* instance = nullptr;

engine::UserDefault* settings() { return engine::UserDefault::getInstance(); }

}  // namespace

UserData* UserData::getInstance()
{
    if (!instance) {
        instance = new UserData();
        instance->init();
    }
    return instance;
}

UserData::~UserData()
{
    saveData();
    if (instance == this) instance = nullptr;
}

void UserData::init()
{
    engine::UserDefault* stored = settings();
    // A missing key reads as true, so the first start takes this path. isBeginner is then cleared
    // for storage, so that after the next save later starts load the profile, while beginner stays
    // true for the current run.
    if (stored->getBoolForKey("Beginner", true)) {
        reset();
        isBeginner = false;
        beginner = true;
        return;
    }
    score = stored->getIntegerForKey("Score", 0);
    level = static_cast<unsigned>(stored->getIntegerForKey("Level", 0));
    musicOn = true;
    const int today = GetTime();
    // The raffle flag holds only for the day stored with it. On another day it is cleared and the
    // new day is stored at once, because "Time" is not among the values saveData writes.
    if (stored->getIntegerForKey("Time", 0) == today) {
        haveRaffle = stored->getBoolForKey("HaveRaffle", false);
    } else {
        haveRaffle = false;
        stored->setIntegerForKey("Time", today);
    }
    userProp = true;
    beginner = false;
    bomb = stored->getIntegerForKey("Bomb", 0);
    colorBubble = stored->getIntegerForKey("ColorBubble", 0);
    hourglass = stored->getIntegerForKey("Hourglass", 0);
    gold = stored->getIntegerForKey("Gold", 0);
    bestScore = stored->getIntegerForKey("BestScore", 0);
    rebirth = stored->getIntegerForKey("Rebirth", 0);
    reTime = stored->getIntegerForKey("RETime", 0);
    isGameOver = stored->getBoolForKey("IsGameOver", true);
    newGift = stored->getBoolForKey("NewGift", false);
}

void UserData::addBomb(int amount)
{
    bomb += amount;
    saveData();
}

void UserData::addColorBubble(int amount)
{
    colorBubble += amount;
    saveData();
}

void UserData::addHourglass(int amount)
{
    hourglass += amount;
    saveData();
}

void UserData::addGold(int amount)
{
    gold += amount;
    saveData();
}

void UserData::addRebirth(int amount)
{
    rebirth += amount;
    saveData();
}

void UserData::addBestScore(int amount)
{
    bestScore += amount;
    saveData();
}

void UserData::addLevel(unsigned amount)
{
    level += amount;
    saveData();
}

void UserData::addScore(int amount)
{
    setScore(getScore() + amount);
    // With a score of 90, a best of 100 and an amount of 20, both end at 110; with an amount of 5
    // the score is 95 and the best stays 100.
    if (getBestScore() < getScore()) setBestScore(getScore());
    saveData();
}

void UserData::reset()
{
    userProp = true;
    bomb = colorBubble = hourglass = gold = score = bestScore = 0;
    level = 0;
    // A save made while this is still true sends the next start down the first-run path again;
    // init clears it right after its own call.
    isBeginner = true;
    beginner = true;
    haveRaffle = false;
    raffle = true;
    reTime = 60;
    isGameOver = true;
    musicOn = true;
    newGift = true;
}

void UserData::newReset()
{
    reTime = 61;
    level = 1;
    score = 0;
}

std::vector<std::pair<std::string, engine::Value>> UserData::savedValues() const
{
    // The type of each value picks the setter in saveData, so a flag must stay a bool and a count
    // an int. beginner, raffle, userProp and musicOn are left out and do not outlive the process.
    return {{"Beginner", isBeginner}, {"Bomb", bomb},        {"ColorBubble", colorBubble},
            {"Hourglass", hourglass}, {"Gold", gold},        {"BestScore", bestScore},
            {"HaveRaffle", haveRaffle}, {"Rebirth", rebirth}, {"RETime", reTime},
            {"Score", score},         {"Level", static_cast<int>(level)}, {"IsGameOver", isGameOver},
            {"NewGift", newGift}};
}

void UserData::saveData()
{
    engine::UserDefault* stored = settings();
    for (const auto& [key, value] : savedValues()) {
        if (value.getType() == engine::Value::Type::Bool) {
            stored->setBoolForKey(key, value.asBool());
        } else {
            stored->setIntegerForKey(key, value.asInt());
        }
    }
}
