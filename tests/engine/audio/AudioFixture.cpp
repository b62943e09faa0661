#include "AudioFixture.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioDevice.h"

namespace audiotest {

std::string AudioFixture::dir_;

namespace {

void putLE(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

}  // namespace

void AudioFixture::SetUpTestSuite()
{
    // Deterministic output everywhere: no sound card is ever touched by the tests.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    char pattern[] = "/tmp/audio_test_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    writeWav(shortWav(), 0.06);
    writeWav(longWav(), 0.6);
    const std::filesystem::path fixtures = std::filesystem::path(QUIZ_SOURCE_DIR) / "tests/fixtures/audio";
    std::filesystem::copy_file(fixtures / "tone.ogg", ogg());
    std::filesystem::copy_file(fixtures / "tone.mp3", mp3());
}

void AudioFixture::TearDownTestSuite()
{
    engine::AudioDevice::getInstance()->close();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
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
    constexpr uint32_t rate = 22050;
    const auto frames = static_cast<uint32_t>(seconds * rate);
    std::string data;
    for (uint32_t i = 0; i < frames; ++i) {
        const double v = std::sin(2.0 * M_PI * 440.0 * i / rate) * 12000.0;
        putLE(data, static_cast<uint16_t>(static_cast<int16_t>(v)), 2);
    }
    std::string wav = "RIFF";
    putLE(wav, 36 + static_cast<uint32_t>(data.size()), 4);
    wav += "WAVEfmt ";
    putLE(wav, 16, 4);        // fmt chunk size
    putLE(wav, 1, 2);         // PCM
    putLE(wav, 1, 2);         // mono
    putLE(wav, rate, 4);
    putLE(wav, rate * 2, 4);  // bytes per second
    putLE(wav, 2, 2);         // block align
    putLE(wav, 16, 2);        // bits per sample
    wav += "data";
    putLE(wav, static_cast<uint32_t>(data.size()), 4);
    writeBytes(file, wav + data);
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
