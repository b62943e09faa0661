/*
 * Checks that the sound names in the Resourses::audio table lead to files that really play, with
 * SDL's dummy driver in place of a sound device. The first test plays fixed names straight through
 * AudioEngine, the second plays names built from patterns through SoundManager. Both rely on the
 * search paths set in SetUp to resolve bare file names.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/shell/Resourses.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "framework/resources/SoundManager.h"
#include "support/EngineFixture.h"

namespace {

// Every sound file the game names (the table's entries 4 to 51; 0 to 3 are patterns)
// is in the built Resources/ and the engine decodes and plays it.
class ShippedSoundsTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        // Set before the base SetUp, so the driver choice is already in the environment when the
        // engine starts.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        EngineFixture::SetUp();
        auto* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(std::string(QUIZ_RESOURCES_DIR) + "/");
        files->setSearchPaths({"fonts", "musics", "images", "images/ui01", "effects"});
    }
};

TEST_F(ShippedSoundsTest, EveryNamedSoundDecodesAndPlays)
{
    const auto names = Resourses::audio.all();
    // Pins the table size: an added or removed entry fails here, so the loop's starting index gets
    // checked again.
    ASSERT_EQ(names.size(), 52u);
    for (std::size_t i = 4; i < names.size(); ++i) {
        const std::string name = names[i];
        ASSERT_FALSE(engine::FileUtils::getInstance()->fullPathForFilename(name).empty()) << name;
        const int id = engine::AudioEngine::play2d(name);
        EXPECT_NE(id, engine::AudioEngine::INVALID_AUDIO_ID) << name;
        EXPECT_EQ(engine::AudioEngine::getState(id), engine::AudioState::Playing) << name;
        engine::AudioEngine::stop(id);
        engine::AudioEngine::uncache(name);
    }
}

TEST_F(ShippedSoundsTest, PatternsFilledInNameShippedFiles)
{
    // The screens fill the patterns with a letter or a question number.
    vorn::SoundManager* sound = vorn::SoundManager::getInstance();
    char name[64];
    for (const char* letter : {"a", "b", "c", "d"}) {
        for (const char* pattern : {Resourses::audio.ans_pattern, Resourses::audio.lose_pattern,
                                    Resourses::audio.true_pattern}) {
            // The letter patterns need a string conversion and ques_pattern an integer one.
            std::snprintf(name, sizeof name, pattern, letter);
            // SoundManager also returns 0 while effects are switched off, so this needs them on.
            EXPECT_NE(sound->play(name), 0u) << name;
        }
    }
    for (int n = 1; n <= 15; ++n) {
        std::snprintf(name, sizeof name, Resourses::audio.ques_pattern, n);
        EXPECT_NE(sound->play(name), 0u) << name;
    }
    sound->stopAll();
}

}  // namespace
