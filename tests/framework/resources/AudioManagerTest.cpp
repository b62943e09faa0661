/*
 * Checks how AudioManager turns a sound's name into a file, chooses one of two audio engines for
 * it, and tracks the current music and the effect on each channel. The fixture fills the writable
 * directory with sound files and makes it a search path, so plain names resolve there. Tests set
 * the target platform at run time and then query or play through the singleton, whose ids they
 * check against the engine that should own the sound. The last two tests load JSON lists that map
 * names to files, including lists that must be refused without disturbing the one in use.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "framework/resources/AudioManager.h"
#include "support/EngineFixture.h"
#include "support/TestWav.h"

namespace {

using engine::Platform;
using Type = AudioManager::AudioType;

// Sounds play on SDL's dummy driver, so ids and states are the engines' own. Every file is
// a WAV whatever its extension: the decoders look at the bytes, the manager at the name.
class AudioManagerTest : public testing_support::EngineFixture {
protected:
    // The driver variable has to be set before the base fixture starts the engine, or sound could
    // go to a real device.
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        EngineFixture::SetUp();
        engine::FileUtils::getInstance()->addSearchPath(engine().writablePath(), true);
        // The set is chosen for the fallback cases: "both" exists with four extensions, while
        // mp3only, wavonly and cafonly exist with one each, so a platform that does not try that
        // extension finds nothing.
        for (const char* name : {"theme.ogg", "theme.caf", "click.wav", "click.caf", "beep.mp3", "both.ogg",
                                 "both.mp3", "both.caf", "both.wav", "mp3only.mp3", "wavonly.wav", "cafonly.caf"}) {
            ASSERT_TRUE(testing_support::writeSineWav(engine().writablePath() + name, 5.0));
        }
    }
    // The manager goes before the two engines it plays through, and the base fixture comes last.
    void TearDown() override
    {
        AudioManager::deleteInstance();
        engine::SimpleAudioEngine::end();
        engine::AudioEngine::end();
        EngineFixture::TearDown();
    }

    // Binary mode keeps the text byte for byte. The temporary stream closes at the end of the
    // statement, so the file can be read straight afterwards.
    void writeFile(const std::string& name, const std::string& text)
    {
        std::ofstream(engine().writablePath() + name, std::ios::binary) << text;
    }

    // Fetched anew on each use instead of being kept in the fixture, because a test deletes the
    // instance midway and a stored pointer would dangle.
    static AudioManager* audio() { return AudioManager::getInstance(); }
    static engine::SimpleAudioEngine* simple() { return engine::SimpleAudioEngine::getInstance(); }
    // Valid for ids handed out by AudioEngine; effects of the simple engine are asked for through
    // simple().
    static bool idPlaying(int id) { return engine::AudioEngine::getState(id) == engine::AudioState::Playing; }
};

// The name "both" shows the preference, since all four files exist: .ogg on Android and Windows,
// .caf on iPhone, .wav on Linux. The single-format names show the fallbacks and where they end.
TEST_F(AudioManagerTest, NamesWithoutExtensionTakeThePlatformsPreferredFile)
{
    // The two kinds of miss differ: a name without extension comes back unchanged and is logged,
    // while a name with one gives an empty string and no such line.
    struct Case {
        Platform platform;
        const char* name;
        const char* file;
        bool notFoundLogged;
    };
    const Case cases[] = {
        {Platform::Android, "both", "both.ogg", false},
        {Platform::Android, "mp3only", "mp3only.mp3", false},
        {Platform::Android, "wavonly", "wavonly.wav", false},
        {Platform::Android, "cafonly", "cafonly", true},
        {Platform::Windows, "both", "both.ogg", false},
        {Platform::Windows, "mp3only", "mp3only.mp3", false},
        {Platform::IPhone, "both", "both.caf", false},
        {Platform::IPhone, "mp3only", "mp3only.mp3", false},
        {Platform::IPhone, "wavonly", "wavonly.wav", false},
        {Platform::IPad, "cafonly", "cafonly.caf", false},
        {Platform::Linux, "both", "both.wav", false},
        {Platform::Linux, "mp3only", "mp3only", true},
        {Platform::Android, "none", "none", true},
        // With an extension: the file itself, or nothing.
        {Platform::Android, "both.mp3", "both.mp3", false},
        {Platform::IPhone, "gone.wav", "", false},
        {Platform::Windows, "gone.ogg", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(static_cast<int>(c.platform)));
        engine::Application::setTargetPlatform(c.platform);
        // Without this, a "file not found" line from an earlier case could be taken for this
        // one's.
        engine().clearLog();
        EXPECT_EQ(audio()->getFileName(Type::SE, c.name), c.file);
        EXPECT_EQ(engine().logContains(std::string("file not found ") + c.name + "."), c.notFoundLogged);
    }
    // The table ends on Windows, so the platform is set again for the plays below.
    engine::Application::setTargetPlatform(Platform::Android);
    // A file that cannot be resolved gives -1, and channel 2 must not be marked as used by it.
    EXPECT_EQ(audio()->playSe("gone.wav", 2), -1);
    EXPECT_EQ(audio()->playBgm("gone.wav", 0.0f, true), -1);
    EXPECT_EQ(audio()->getChannel(2), -1);
}

// The x files are never written: the choice rests on platform, type and extension alone.
TEST_F(AudioManagerTest, TheEngineIsChosenByPlatformTypeAndExtension)
{
    // The extension runs from the first dot, not the last, so "a.b.ogg" gives ".b.ogg"; a sound
    // whose name has an inner dot is affected by this.
    EXPECT_EQ(audio()->getExtension("a.b.ogg"), ".b.ogg");
    EXPECT_EQ(audio()->getExtension("plain"), "");
    struct Case {
        Platform platform;
        Type type;
        const char* file;
        bool simple;
    };
    // Windows is the mixed case: its effects use the simple engine for .wav but not for .ogg,
    // while its music uses it for both and leaves .mp3 to the other engine. The rows for iPhone
    // and iPad take the simple engine, those for Android and Linux do not.
    const Case cases[] = {
        {Platform::IPhone, Type::BGM, "x.mp3", true}, {Platform::IPad, Type::SE, "x.ogg", true},
        {Platform::Windows, Type::SE, "x.wav", true}, {Platform::Windows, Type::SE, "x.ogg", false},
        {Platform::Windows, Type::BGM, "x.wav", true}, {Platform::Windows, Type::BGM, "x.ogg", true},
        {Platform::Windows, Type::BGM, "x.mp3", false}, {Platform::Android, Type::SE, "x.wav", false},
        {Platform::Android, Type::BGM, "x.ogg", false}, {Platform::Linux, Type::BGM, "x.wav", false},
    };
    for (const Case& c : cases) {
        engine::Application::setTargetPlatform(c.platform);
        EXPECT_EQ(audio()->isSimpleAudioEngine(c.type, c.file), c.simple)
            << c.file << " on " << static_cast<int>(c.platform);
    }
}

// Plays the same sequence on both engines: music started, replaced and stopped, then effects with
// and without a channel.
TEST_F(AudioManagerTest, MusicAndChannelsOnEachPlatformsEngine)
{
    struct Case {
        Platform platform;
        const char* music;
        const char* effect;
        bool simpleMusic;
        bool simpleEffect;
    };
    // The simple engine's music decoder trusts an .ogg name, so Windows plays its .wav one.
    const Case cases[] = {
        {Platform::Android, "theme", "click", false, false},   // theme.ogg, click.wav: id-based
        {Platform::IPhone, "theme", "click", true, true},      // theme.caf, click.caf
        {Platform::Windows, "wavonly", "click", true, true},   // wavonly.wav, click.wav
        {Platform::Windows, "mp3only", "beep", false, false},  // mp3only.mp3, beep.mp3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.effect) + " on " + std::to_string(static_cast<int>(c.platform)));
        engine::Application::setTargetPlatform(c.platform);
        // A new manager for each case, so that no music id or channel from the previous platform's
        // engine is carried over.
        AudioManager::deleteInstance();

        const int music = audio()->playBgm(c.music, 0.0f, true);
        if (c.simpleMusic) {
            EXPECT_EQ(music, -1);  // the simple engine gives no id: the stored one comes back
            EXPECT_TRUE(simple()->isBackgroundMusicPlaying());
        } else {
            ASSERT_GE(music, 0);
            EXPECT_TRUE(idPlaying(music));
            EXPECT_EQ(audio()->playBgm(c.music, 0.0f, true), music);  // playing: not restarted
            EXPECT_TRUE(idPlaying(music));
            // Replacing must stop the old music as well as give a new id, or two tracks would
            // sound together.
            const int other = audio()->playBgm("beep", 0.0f, true);  // another name replaces it
            EXPECT_NE(other, music);
            EXPECT_FALSE(idPlaying(music));
            EXPECT_EQ(audio()->getBgmName(), "beep");
        }
        // Stopping clears the stored id and name whichever engine played; a name left behind could
        // make the next request for that music look like a repeat.
        audio()->stopBgm(0.0f, true);
        EXPECT_FALSE(simple()->isBackgroundMusicPlaying());
        EXPECT_EQ(audio()->getBgmId(), -1);
        EXPECT_EQ(audio()->getBgmName(), "");

        // Asks the engine that owns the id, since an id from one means nothing to the other. The
        // simple engine takes unsigned ids, hence the cast.
        auto playing = [&](int id) {
            return c.simpleEffect ? simple()->isEffectPlaying(static_cast<unsigned>(id)) : idPlaying(id);
        };
        const int first = audio()->playSe(c.effect, 3);
        const int loose = audio()->playSe(c.effect, false);  // no channel: left alone
        ASSERT_TRUE(playing(first));
        // A channel holds one effect: the new one stops the first, while the effect started
        // without a channel plays on.
        const int second = audio()->playSe(c.effect, 3);
        EXPECT_FALSE(playing(first));
        EXPECT_TRUE(playing(second));
        EXPECT_TRUE(playing(loose));
        EXPECT_EQ(audio()->getChannel(3), second);
        audio()->stopSe(second);
        EXPECT_FALSE(playing(second));
        // Stopped by hand, because no later use of channel 3 would end it.
        audio()->stopSe(loose);
    }
}

// Follows a name through the list to its file, and then checks what happens when the listed file
// is not there.
TEST_F(AudioManagerTest, TheAudioListMapsNamesPerType)
{
    engine::Application::setTargetPlatform(Platform::Android);
    EXPECT_EQ(audio()->getFileName(Type::BGM, "theme"), "theme.ogg");  // no list: names are files
    writeFile("audio.json", R"({"BGM": {"menu": "theme", "lost": "nothere.ogg"},
                               "SE": {"tap": "click.wav", "odd": 5}})");
    engine().clearLog();
    // The list is accepted although "odd" maps to a number; the name appears in the log.
    ASSERT_TRUE(audio()->readAudioListFile("audio.json"));
    EXPECT_EQ(audio()->getAudioListFile(), "audio.json");
    EXPECT_TRUE(engine().logContains(R"("menu": "theme")"));  // the whole text is logged
    EXPECT_TRUE(engine().logContains("odd"));
    // Two steps: the list turns "menu" into "theme", which has no extension, so Android's
    // preference then makes it theme.ogg.
    EXPECT_EQ(audio()->getFileName(Type::BGM, "menu"), "theme.ogg");
    EXPECT_EQ(audio()->getFileName(Type::SE, "tap"), "click.wav");
    // Each type has its own map. Not found among the effects, "menu" is treated as a file name,
    // and since no such file exists it comes back unchanged.
    EXPECT_EQ(audio()->getFileName(Type::SE, "menu"), "menu");  // a music name is no effect name
    // Kept playing on channel 0, so that the failed play further down has something it could
    // wrongly stop.
    const int id = audio()->playSe("tap", 0);
    EXPECT_TRUE(idPlaying(id));

    // A name mapped to a file that is not there resolves to nothing: its play does nothing,
    // not even stop the channel's effect, and answers -1.
    EXPECT_EQ(audio()->getFileName(Type::BGM, "lost"), "");
    EXPECT_EQ(audio()->playBgm("lost", 0.0f, false), -1);
    writeFile("missing.json", R"({"SE": {"gone": "gone.wav"}})");
    // Reading another list leaves running sounds alone: the effect on channel 0 must still play
    // after it.
    ASSERT_TRUE(audio()->readAudioListFile("missing.json"));
    EXPECT_EQ(audio()->playSe("gone", 0), -1);
    EXPECT_TRUE(idPlaying(id));
    EXPECT_EQ(audio()->getChannel(0), id);
}

// A refused list must change neither the reported file name nor the mappings, so the game keeps
// the sounds it had.
TEST_F(AudioManagerTest, ABadListIsLoggedAndKeepsThePreviousMaps)
{
    writeFile("good.json", R"({"SE": {"tap": "click.wav"}})");
    ASSERT_TRUE(audio()->readAudioListFile("good.json"));
    // One missing section does not refuse the list: it is logged and the other section is used.
    EXPECT_TRUE(engine().logContains("audio list good.json: no \"BGM\" object"));

    struct Case {
        const char* name;
        std::string text;
        const char* logged;
    };
    // The two deep texts fail at different stages. 200000 opening brackets alone are a syntax
    // error; with as many closing ones the text parses and is refused afterwards for being an
    // array. Both must end in a log line, where a parser that recursed once per level could run
    // out of stack.
    const Case cases[] = {
        {"broken.json", "{\"SE\": {\"tap\": ", "JSON error : "},
        {"empty.json", "", "JSON error : 1"},
        {"missing.json", "", "JSON error : 1"},  // not written: reads as empty
        {"array.json", R"([{"SE": {"tap": "beep.mp3"}}])", "not a JSON object"},
        {"deep.json", std::string(200000, '['), "JSON error : "},
        {"deeper.json", std::string(200000, '[') + std::string(200000, ']'), "not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) != "missing.json") writeFile(c.name, c.text);
        engine().clearLog();
        EXPECT_FALSE(audio()->readAudioListFile(c.name));
        EXPECT_TRUE(engine().logContains(c.logged));
        // Checked after each bad file, so a list that is partly applied before it is refused shows
        // up at the case that did it.
        EXPECT_EQ(audio()->getAudioListFile(), "good.json");
        EXPECT_EQ(audio()->getFileName(Type::SE, "tap"), "click.wav");
    }
}

}  // namespace
