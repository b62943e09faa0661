/*
 * Checks that a ChunkCache decodes a file once, keeps resampled copies by pitch and hands out the
 * same pointers on later requests, and that a failed decode leaves no entry behind. The fixture
 * opens the audio device before each test body.
 */
#include "engine/audio/ChunkCache.h"

#include "AudioFixture.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioOutput.h"

namespace {

using audiotest::AudioFixture;

class ChunkCacheTest : public AudioFixture {
protected:
    void SetUp() override
    {
        AudioFixture::SetUp();
        ASSERT_TRUE(engine::AudioDevice::getInstance()->open());
    }
};

TEST_F(ChunkCacheTest, DecodesOnceAndKeepsResampledCopies)
{
    engine::ChunkCache cache;
    engine::Sound* base = cache.get(longWav());
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(cache.get(longWav()), base);
    struct Case {
        float pitch, lengthRatio;
    };
    // Faster reading shortens the sound; out-of-range pitches are clamped to 0.25..4.
    for (const Case& c : {Case{2.0f, 0.5f}, Case{0.5f, 2.0f}, Case{10.0f, 0.25f}, Case{0.01f, 4.0f}}) {
        SCOPED_TRACE(c.pitch);
        engine::Sound* pitched = cache.get(longWav(), c.pitch);
        ASSERT_NE(pitched, nullptr);
        EXPECT_NE(pitched, base);
        const engine::AudioOutput& output = engine::audioOutput();
        // The ratio is 1 divided by the clamped pitch: 10.0 is held to 4, so the copy lasts a
        // quarter as long, and 0.01 is held to 0.25, so it lasts four times as long.
        EXPECT_NEAR(output.seconds(*pitched) / output.seconds(*base), c.lengthRatio, 0.01);
        // A repeated pitch finds its stored copy instead of a new one.
        EXPECT_EQ(cache.get(longWav(), c.pitch), pitched);
    }
    cache.remove(longWav());
    EXPECT_FALSE(cache.contains(longWav()));
}

TEST_F(ChunkCacheTest, UndecodableFileIsNotCached)
{
    const std::string file = path("words.ogg");
    writeBytes(file, "these are not samples");
    engine::ChunkCache cache;
    EXPECT_EQ(cache.get(file), nullptr);
    EXPECT_FALSE(cache.contains(file));
    EXPECT_TRUE(logged({"words.ogg"}));
}

}  // namespace
