// UserData: the player-profile record (score, best score, level, power-up and currency
// stocks, the daily raffle flag and a few state flags), mirrored in the engine's stored
// user settings. Setters only change the record; every add... saves it, and so does
// destruction. Made on the first getInstance(); main thread only.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Value.h"
#include "framework/Noncopyable.h"

class UserData : private vorn::noncopyable {
public:
    static UserData* getInstance();
    // Saves, then clears the instance pointer; the next getInstance() makes a new record.
    virtual ~UserData();

    virtual int getScore() const { return score; }
    virtual void setScore(int value) { score = value; }
    virtual bool getIsBeginner() const { return isBeginner; }
    virtual void setIsBeginner(bool value) { isBeginner = value; }
    virtual bool getBeginner() const { return beginner; }
    virtual void setBeginner(bool value) { beginner = value; }
    virtual int getBomb() const { return bomb; }
    virtual void setBomb(int value) { bomb = value; }
    virtual void addBomb(int amount);
    virtual int getColorBubble() const { return colorBubble; }
    virtual void setColorBubble(int value) { colorBubble = value; }
    virtual void addColorBubble(int amount);
    virtual int getHourglass() const { return hourglass; }
    virtual void setHourglass(int value) { hourglass = value; }
    virtual void addHourglass(int amount);
    virtual int getGold() const { return gold; }
    virtual void setGold(int value) { gold = value; }
    virtual void addGold(int amount);
    virtual int getRebirth() const { return rebirth; }
    virtual void setRebirth(int value) { rebirth = value; }
    virtual void addRebirth(int amount);
    virtual int getBestScore() const { return bestScore; }
    virtual void setBestScore(int value) { bestScore = value; }
    virtual void addBestScore(int amount);
    virtual unsigned getLevel() const { return level; }
    virtual void setLevel(unsigned value) { level = value; }
    virtual void addLevel(unsigned amount);
    virtual bool getRaffle() const { return raffle; }
    virtual void setRaffle(bool value) { raffle = value; }
    virtual bool getHaveRaffle() const { return haveRaffle; }
    virtual void setHaveRaffle(bool value) { haveRaffle = value; }
    virtual int getRETime() const { return reTime; }
    virtual void setRETime(int value) { reTime = value; }
    virtual bool getIsGameOver() const { return isGameOver; }
    virtual void setIsGameOver(bool value) { isGameOver = value; }
    virtual bool getNewGift() const { return newGift; }
    virtual void setNewGift(bool value) { newGift = value; }
    virtual bool getUserProp() const { return userProp; }
    virtual void setUserProp(bool value) { userProp = value; }
    virtual bool isMusicOn() const { return musicOn; }
    virtual void setMusicOn(bool value) { musicOn = value; }

    // Adds to the score, raises the best score when passed, then saves.
    void addScore(int amount);
    // A fresh profile (rebirth kept); nothing is saved.
    void reset();
    // A new round: "RETime" 61, level 1, score 0; nothing is saved.
    void newReset();
    // Writes savedValues() to the stored user settings, in their order; no flush is asked
    // for (the settings write through).
    void saveData();
    // The stored fields with their keys, in the order saveData writes them.
    std::vector<std::pair<std::string, engine::Value>> savedValues() const;

private:
    UserData() = default;
    void init();

    int score = 0;
    bool isBeginner = false;
    bool beginner = false;
    int bomb = 0;
    int colorBubble = 0;
    int hourglass = 0;
    int gold = 0;
    int rebirth = 0;
    int bestScore = 0;
    unsigned level = 0;
    bool raffle = false;
    bool haveRaffle = false;
    int reTime = 0;
    bool isGameOver = false;
    bool newGift = false;
    bool userProp = false;
    bool musicOn = false;
};
