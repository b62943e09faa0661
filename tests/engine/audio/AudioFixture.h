// Shared set-up of the audio tests: the dummy output driver, a temporary folder of sound
// files (WAVs written here, OGG and MP3 copied from tests/fixtures/audio) and a headless
// engine whose frames deliver audio callbacks. Tear-down resets the director, which
// closes the audio device the way the game's shutdown does.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace audiotest {

class AudioFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A file in the temporary folder.
    static std::string path(const std::string& name);
    // A 16-bit mono 22050 Hz sine WAV of `seconds`.
    static void writeWav(const std::string& file, double seconds);
    static void writeBytes(const std::string& file, const std::string& bytes);

    // Blocks until `done()` or the bound passes, woken by the audio thread's events.
    static bool waitFor(const std::function<bool()>& done,
                        std::chrono::milliseconds bound = std::chrono::seconds(10));
    // Whether a log line since SetUp contains every one of `parts`.
    bool logged(const std::vector<std::string>& parts) const;
    // Frames of the main loop (1/60 s each).
    void step(int frames = 1) { engine_->step(frames); }

    // Sounds every test can use: 60 ms and 600 ms WAVs, the 250 ms OGG and MP3 fixtures.
    static std::string shortWav() { return path("short.wav"); }
    static std::string longWav() { return path("long.wav"); }
    static std::string ogg() { return path("tone.ogg"); }
    static std::string mp3() { return path("tone.mp3"); }

private:
    static std::unique_ptr<testing_support::TempDir> temp_;
    static std::string dir_;  // temp_'s path without its last slash
    std::unique_ptr<testing_support::EngineHarness> engine_;
};

}  // namespace audiotest
