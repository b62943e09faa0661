/*
 * Reads and writes the player's scores through the base storage; each score change is saved to the
 * file at once.
 */
#include "framework/storage/HighScoreStorage.h"

namespace vorn {

void HighScoreStorage::init()
{
    if (!readDataFromFile(kFileName)) saveDataToFile(kFileName);
}

// A score that was never stored reads as 0.
int HighScoreStorage::getHighScore() const { return getValueInt(scoreKey, 0); }

int HighScoreStorage::getTempHighScore() const { return getValueInt(kTempKey, 0); }

void HighScoreStorage::updateHightScore(int score)
{
    // No comparison is made here: a lower score replaces a higher one.
    setValue(scoreKey, score);
    save();
}

void HighScoreStorage::setTempHightScore(int score)
{
    setValue(kTempKey, score);
    save();
}

bool HighScoreStorage::save() { return saveDataToFile(kFileName); }

}  // namespace vorn
