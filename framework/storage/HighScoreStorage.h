// vorn::HighScoreStorage: the player's best score (under `scoreKey`), the score waiting to
// be posted ("hightScoreTemp"), the name for the online board ("username") and the last
// board received ("high_score_data_cache"), in the store "HIGH_STORE_DATA_FILE". Loaded on
// first use; a missing or refused file gives an empty store that is written at once.
#pragma once

#include <string>

#include "framework/StageSingleton.h"
#include "framework/storage/Storage.h"

namespace vorn {

class HighScoreStorage : public Storage, public StageSingleton<HighScoreStorage> {
public:
    static constexpr const char* kFileName = "HIGH_STORE_DATA_FILE";
    static constexpr const char* kTempKey = "hightScoreTemp";
    static constexpr const char* kUserNameKey = "username";
    static constexpr const char* kCacheKey = "high_score_data_cache";

    // Reads the store (digest checked); when that fails, writes the empty store and a digest.
    void init();

    int getHighScore() const;
    int getTempHighScore() const;
    // Both store the score, then save.
    void updateHightScore(int score);
    void setTempHightScore(int score);
    bool save();

    const std::string& getScoreKey() const { return scoreKey; }
    void setScoreKey(const std::string& key) { scoreKey = key; }

private:
    friend class StageSingleton<HighScoreStorage>;
    HighScoreStorage() = default;

    std::string scoreKey;  // empty until the score client names the player
};

}  // namespace vorn
