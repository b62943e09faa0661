/*
 * Prepares one folder of sound files for a whole test suite and a fresh engine for each test, and
 * implements the helpers the tests call. The folder is static, so a file that one test writes
 * stays there for later tests of the suite.
 */
#include "AudioFixture.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioDevice.h"
#include "support/TestWav.h"

namespace audiotest {

std::unique_ptr<testing_support::TempDir> AudioFixture::temp_;
std::string AudioFixture::dir_;


void AudioFixture::SetUpTestSuite()
{
    // Deterministic output everywhere: no sound card is ever touched by the tests.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    temp_ = std::make_unique<testing_support::TempDir>();
    // An empty path would leave dir_ empty, and the files below would be written to the root
    // folder.
    ASSERT_FALSE(temp_->path().empty());
    dir_ = temp_->path().substr(0, temp_->path().size() - 1);
    writeWav(shortWav(), 0.06);
    writeWav(longWav(), 0.6);
    const std::filesystem::path fixtures = std::filesystem::path(QUIZ_SOURCE_DIR) / "tests/fixtures/audio";
    // copy_file throws if the target exists, so this relies on the folder being new for each
    // suite.
    std::filesystem::copy_file(fixtures / "tone.ogg", ogg());
    std::filesystem::copy_file(fixtures / "tone.mp3", mp3());
}

void AudioFixture::TearDownTestSuite()
{
    // Closed first, while the folder of the sounds still exists.
    engine::AudioDevice::getInstance()->close();
    temp_.reset();
}

void AudioFixture::SetUp()
{
    engine_ = std::make_unique<testing_support::EngineHarness>();
}

void AudioFixture::TearDown()
{
    engine_.reset();
}

std::string AudioFixture::path(const std::string& name)
{
    return dir_ + "/" + name;
}

void AudioFixture::writeWav(const std::string& file, double seconds)
{
    ASSERT_TRUE(testing_support::writeSineWav(file, seconds)) << file;
}

void AudioFixture::writeBytes(const std::string& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << file;
}

bool AudioFixture::waitFor(const std::function<bool()>& done, std::chrono::milliseconds bound)
{
    return engine::AudioDevice::getInstance()->waitUntil(done, bound);
}

bool AudioFixture::logged(const std::vector<std::string>& parts) const
{
    // All parts must be in the same line, in any order; with no parts, any line at all matches.
    for (const std::string& line : engine_->logLines()) {
        bool all = true;
        for (const std::string& part : parts) {
            all = all && line.find(part) != std::string::npos;
        }
        if (all) {
            return true;
        }
    }
    return false;
}

}  // namespace audiotest
