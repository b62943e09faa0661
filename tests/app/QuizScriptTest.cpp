// Scripts and traces through the real quiz executable: the script's grammar, a whole game
// played by script, the desktop keys against taps, and seeds.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "QuizProcess.h"

namespace {

using testing_support::linesOf;
using testing_support::QuizRun;
using testing_support::readFile;
using testing_support::runQuiz;
using testing_support::writeFile;

// A script, run with a trace; answers the run and the trace's lines.
struct Played {
    QuizRun run;
    std::vector<std::string> trace;
};

Played play(testing_support::TempDir& dir, const std::string& name, const std::string& script,
            const std::vector<std::string>& extra = {})
{
    writeFile(dir.path() + name + ".txt", script);
    std::vector<std::string> args{"--script", dir.path() + name + ".txt", "--trace", dir.path() + name + ".jsonl"};
    args.insert(args.end(), extra.begin(), extra.end());
    Played played;
    played.run = runQuiz(args, dir.path() + name + "-writable/", dir.path() + name + ".log");
    played.trace = linesOf(readFile(dir.path() + name + ".jsonl"));
    return played;
}

std::vector<std::string> withKind(const std::vector<std::string>& trace, const std::string& kind)
{
    std::vector<std::string> out;
    for (const std::string& line : trace) {
        if (line.find("\"kind\":\"" + kind + "\"") != std::string::npos) out.push_back(line);
    }
    return out;
}

bool contains(const std::vector<std::string>& lines, const std::string& part)
{
    for (const std::string& line : lines) {
        if (line.find(part) != std::string::npos) return true;
    }
    return false;
}

TEST(QuizScriptTest, ABadLineIsRefusedWithItsNumberAndTheRunExitsTwoBeforeStarting)
{
    testing_support::TempDir dir;
    struct Case {
        std::string line;
        std::string says;
    };
    const std::vector<Case> cases = {
        {"at 1 jump", "unknown command \"jump\""},
        {"tap 1 2", "a command starts with \"at T\""},
        {"at -1 dump", "bad time \"-1\""},
        {"at soon dump", "bad time \"soon\""},
        {"at 86401 dump", "bad time \"86401\""},
        {"at 34444444444444444444444 shot x.png", "bad time \"34444444444444444444444\""},
        {"at 1", "\"at T\" needs a command"},
        {"at 1 tap 100", "\"tap\" takes X Y"},
        {"at 1 tap 100 up", "bad tap point"},
        {"at 1 key Z", "unknown key \"Z\""},
        {"at 1 key", "\"key\" takes one key name"},
        {"at 1 shot", "\"shot\" takes a file name"},
        {"at 1 pick sideways", "\"pick\" takes right or wrong"},
        {"at 1 dump now", "\"dump\" takes nothing"},
        {"at 1 quit 0", "\"quit\" takes nothing"},
        {"at 0.5 dump", "time goes back"},
    };
    for (const Case& c : cases) {
        // Lines 1 to 3 are good (a comment, a blank line and a command); the bad one is line 4.
        const std::string script = "# start\n\nat 1 key Enter\n" + c.line + "\nat 9 quit\n";
        writeFile(dir.path() + "bad.txt", script);
        const std::string writable = dir.path() + "bad-writable/";
        const QuizRun run = runQuiz({"--script", dir.path() + "bad.txt"}, writable, dir.path() + "bad.log");
        EXPECT_EQ(run.status, 2) << c.line << ": " << run.output;
        EXPECT_NE(run.output.find("quiz: " + dir.path() + "bad.txt:4: " + c.says), std::string::npos)
            << c.line << ": " << run.output;
        // Refused before the launch: nothing was stored.
        EXPECT_FALSE(std::filesystem::exists(writable + "UserDefault.xml")) << c.line;
    }
    // Lines of other white space (vertical tab, form feed) are blank lines too.
    writeFile(dir.path() + "blank.txt", "\v\n \f \r\nat 0.5 quit\n");
    const QuizRun blank = runQuiz({"--script", dir.path() + "blank.txt"}, dir.path() + "blank-w/", dir.path() + "b.log");
    EXPECT_EQ(blank.status, 0) << blank.output;

    const QuizRun missing = runQuiz({"--script", dir.path() + "absent.txt"}, dir.path() + "w/", dir.path() + "m.log");
    EXPECT_EQ(missing.status, 2) << missing.output;
    EXPECT_NE(missing.output.find("cannot read the script"), std::string::npos) << missing.output;
    const QuizRun folder = runQuiz({"--script", dir.path()}, dir.path() + "w/", dir.path() + "f.log");
    EXPECT_EQ(folder.status, 2) << folder.output;
    EXPECT_NE(folder.output.find("it is a directory"), std::string::npos) << folder.output;
}

// Start, then the right answer every 16 s: the longest judging (10 ticks), the 3 s after the
// verdict and the turn of the boxes fit in between, and no clock runs out.
std::string fourteenRightPicks()
{
    std::string script = "at 3 key Enter\n";
    for (int n = 0; n < 14; ++n) script += "at " + std::to_string(5 + 16 * n) + " pick right\n";
    return script + "at 225 dump\nat 225 quit\n";
}

TEST(QuizScriptTest, FourteenRightPicksReachTheGameOverDialogWithAllTheMoneyAndTheSameSeedGivesTheSameTrace)
{
    testing_support::TempDir dir;
    const Played first = play(dir, "first", fourteenRightPicks(), {"--seed", "5"});
    ASSERT_EQ(first.run.status, 0) << first.run.output;
    const std::vector<std::string> dumps = withKind(first.trace, "dump");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_NE(dumps[0].find("{\"path\":\"HubLayer/money\""), std::string::npos) << dumps[0];
    EXPECT_NE(dumps[0].find("\"text\":\"274200\""), std::string::npos) << dumps[0];
    EXPECT_NE(dumps[0].find("{\"path\":\"GameoverLayer\""), std::string::npos) << dumps[0];
    const std::vector<std::string> dialogs = withKind(first.trace, "dialog");
    // Opened once (its second show changes nothing), and no fail dialog.
    ASSERT_EQ(dialogs.size(), 1u) << first.run.output;
    EXPECT_NE(dialogs[0].find("\"event\":\"open\",\"name\":\"GameoverLayer\""), std::string::npos) << dialogs[0];
    // Fourteen answers were selected, and the scenes went welcome, then game.
    int selected = 0;
    for (const std::string& line : first.trace) selected += line.find("Ban chon phuong an") != std::string::npos;
    EXPECT_EQ(selected, 14);
    const std::vector<std::string> scenes = withKind(first.trace, "scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_NE(scenes[0].find("WellcomeScene"), std::string::npos);
    EXPECT_NE(scenes[1].find("GameScene"), std::string::npos);

    const Played again = play(dir, "again", fourteenRightPicks(), {"--seed", "5"});
    ASSERT_EQ(again.run.status, 0) << again.run.output;
    EXPECT_EQ(again.trace, first.trace);
    // Another seed draws other questions and suspense.
    const Played other = play(dir, "other", fourteenRightPicks(), {"--seed", "6"});
    ASSERT_EQ(other.run.status, 0) << other.run.output;
    EXPECT_NE(other.trace, first.trace);
}

// A pick while the answers take no taps (a changed question still opening) says so and
// selects nothing; once the question is open the same pick selects.
TEST(QuizScriptTest, APickWhileTheAnswersTakeNoTapsSaysSoAndSelectsNothing)
{
    testing_support::TempDir dir;
    const Played played =
        play(dir, "busy", "at 3 key Enter\nat 8 key N\nat 8.1 pick right\nat 12 pick right\nat 13 quit\n", {"--seed", "3"});
    ASSERT_EQ(played.run.status, 0) << played.run.output;
    int refused = 0;
    int selected = 0;
    for (const std::string& line : played.trace) {
        refused += line.find("desktop: pick right: the answers take no taps now") != std::string::npos;
        selected += line.find("Ban chon phuong an") != std::string::npos;
    }
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(selected, 1);
}

// A pick while a dialog lies over the question (a lifeline's, the end dialog after the
// clock ran out) would tap the dialog: it says so and selects nothing. Between them, with
// the call over, the same pick selects.
TEST(QuizScriptTest, APickUnderADialogSaysWhichDialogAndSelectsNothing)
{
    testing_support::TempDir dir;
    const Played played = play(dir, "covered",
                               "at 3 key Enter\nat 6 key P\nat 7 pick right\nat 13 pick right\n"
                               "at 70 pick wrong\nat 71 quit\n",
                               {"--seed", "3"});
    ASSERT_EQ(played.run.status, 0) << played.run.output;
    int selected = 0;
    for (const std::string& line : played.trace) selected += line.find("Ban chon phuong an") != std::string::npos;
    EXPECT_TRUE(contains(played.trace, "desktop: pick right: HelpLayer takes the taps now"));
    EXPECT_TRUE(contains(played.trace, "desktop: pick wrong: GameoverLayer takes the taps now"));
    EXPECT_EQ(selected, 1);
}

// The lifelines' dialogs go by being removed, not closed: the trace still records each
// close, and nothing of the scenes' tear-down after the last frame.
TEST(QuizScriptTest, TheTraceRecordsADialogThatIsRemovedAsClosed)
{
    testing_support::TempDir dir;
    const Played played =
        play(dir, "helpers", "at 3 key Enter\nat 6 key P\nat 20 key H\nat 40 quit\n", {"--seed", "3"});
    ASSERT_EQ(played.run.status, 0) << played.run.output;
    const std::vector<std::string> dialogs = withKind(played.trace, "dialog");
    const char* expected[] = {"\"event\":\"open\",\"name\":\"HelpLayer\"", "\"event\":\"close\",\"name\":\"HelpLayer\"",
                              "\"event\":\"open\",\"name\":\"HelpLayer\"", "\"event\":\"close\",\"name\":\"HelpLayer\"",
                              "\"event\":\"open\",\"name\":\"FailLayer\""};
    ASSERT_EQ(dialogs.size(), 5u) << played.run.output;
    for (size_t i = 0; i < dialogs.size(); ++i) EXPECT_NE(dialogs[i].find(expected[i]), std::string::npos) << dialogs[i];
}

// Enter while the end dialog still slides in would tap its replay button beside the screen:
// it says so and taps nothing; once the dialog is in, Enter replays.
TEST(QuizScriptTest, AKeyForADialogStillSlidingInSaysSoAndTapsNothing)
{
    testing_support::TempDir dir;
    const Played played =
        play(dir, "sliding", "at 3 key Enter\nat 34.5 key Enter\nat 38 key Enter\nat 39 quit\n", {"--seed", "3"});
    ASSERT_EQ(played.run.status, 0) << played.run.output;
    EXPECT_TRUE(contains(played.trace, "desktop: key Enter: bt1 is not on screen yet"));
    const std::vector<std::string> dialogs = withKind(played.trace, "dialog");
    ASSERT_EQ(dialogs.size(), 2u) << played.run.output;
    EXPECT_NE(dialogs[0].find("\"t\":34.017,"), std::string::npos) << dialogs[0];  // the clock ran out
    EXPECT_NE(dialogs[1].find("\"t\":38.017,\"frame\":2281,\"kind\":\"dialog\",\"event\":\"close\""), std::string::npos)
        << dialogs[1];
}

// Turning the sound on and starting a game: the setting written, the music and effects by
// the names the game gives them, the host calls, the scene entered, in that order.
TEST(QuizScriptTest, TheTraceRecordsSettingsSoundsHostCallsAndScenesAsTheyHappen)
{
    testing_support::TempDir dir;
    // The sound switch sits in the welcome screen's top-right corner.
    const Played played = play(dir, "sound", "at 3 tap 762 496\nat 4 key Enter\nat 9 quit\n", {"--seed", "4"});
    ASSERT_EQ(played.run.status, 0) << played.run.output;
    const std::vector<std::string> expected = {
        "\"frame\":181,\"kind\":\"setting\",\"key\":\"music\",\"value\":\"true\"",
        "\"kind\":\"sound\",\"event\":\"play\",\"type\":\"music\",\"file\":\"background_music.mp3\"",
        "\"frame\":241,\"kind\":\"sound\",\"event\":\"play\",\"type\":\"effect\",\"file\":\"play/gofind.mp3\"",
        // Start opens the game 3 s after the intro while the sound is on.
        "{\"t\":7.000,\"frame\":420,\"kind\":\"host\",\"class\":\"com/nerova/AndroidUtils\",\"method\":\"showBannerBottom\",\"args\":[]}",
        "\"kind\":\"sound\",\"event\":\"stop\",\"type\":\"music\",\"file\":\"background_music.mp3\"",
        "\"frame\":420,\"kind\":\"scene\",\"name\":\"GameScene\"",
    };
    size_t next = 0;
    for (const std::string& line : played.trace) {
        if (next < expected.size() && line.find(expected[next]) != std::string::npos) ++next;
    }
    EXPECT_EQ(next, expected.size()) << "missing in order: " << (next < expected.size() ? expected[next] : "");
}

// B, 2 and a tap on the second answer box are one and the same input: the traces match
// line for line, and the answer selected is B.
TEST(QuizScriptTest, TheKeysSelectAnAnswerExactlyAsATapDoes)
{
    testing_support::TempDir dir;
    const std::string start = "at 3 key Enter\nat 5 dump\n";
    const Played look = play(dir, "look", start + "at 5 quit\n", {"--seed", "9"});
    ASSERT_EQ(look.run.status, 0) << look.run.output;
    const std::vector<std::string> dumps = withKind(look.trace, "dump");
    ASSERT_EQ(dumps.size(), 1u);
    // Where the second answer box is, from the dump ("GameLayer/a2" at its centre).
    const size_t at = dumps[0].find("{\"path\":\"GameLayer/a2\",\"x\":");
    ASSERT_NE(at, std::string::npos) << dumps[0];
    const float x = std::stof(dumps[0].substr(dumps[0].find("\"x\":", at) + 4));
    const float y = std::stof(dumps[0].substr(dumps[0].find("\"y\":", at) + 4));

    const std::string after = "at 20 dump\nat 20 quit\n";
    const Played byTap = play(dir, "tap", start + "at 6 tap " + std::to_string(x) + " " + std::to_string(y) + "\n" + after,
                              {"--seed", "9"});
    ASSERT_EQ(byTap.run.status, 0) << byTap.run.output;
    EXPECT_TRUE(contains(byTap.trace, "Ban chon phuong an B")) << byTap.run.output;
    for (const char* key : {"B", "2"}) {
        const Played byKey = play(dir, std::string("key") + key, start + "at 6 key " + key + "\n" + after, {"--seed", "9"});
        ASSERT_EQ(byKey.run.status, 0) << byKey.run.output;
        EXPECT_EQ(byKey.trace, byTap.trace) << key;
    }
}

}  // namespace

// The host's messages reach a player without a window too: the first back key's warning
// is printed on the terminal as one line, and the trace has its toast record.
TEST(QuizScriptTest, AHostMessageIsPrintedAsOneLineAndTraced)
{
    testing_support::TempDir dir;
    const Played played = play(dir, "message", "at 3 key Escape\nat 4 quit\n");
    ASSERT_EQ(played.run.status, 0) << played.run.output;
    const std::string warning = u8"Nhấn quay lại thêm lần nữa để thoát";
    EXPECT_TRUE(contains(linesOf(played.run.output), "message: " + warning)) << played.run.output;
    const std::vector<std::string> toasts = withKind(played.trace, "toast");
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_NE(toasts[0].find("\"text\":\"" + warning + "\",\"seconds\":2"), std::string::npos) << toasts[0];
    EXPECT_NE(toasts[0].find("\"shown\":false"), std::string::npos) << toasts[0];
}
