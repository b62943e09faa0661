// The real quiz executable, run as a user would: without a display, in a fresh writable
// directory: its launches, its exit statuses and what its terminal shows.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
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

TEST(QuizLauncherTest, HeadlessRunsQuietlyLogsTheLaunchAndTheSecondLaunchFindsWhatTheFirstStored)
{
    testing_support::TempDir dir;
    const std::string writable = dir.path() + "writable/";

    const QuizRun first = runQuiz({"--headless", "--frames", "10"}, writable, dir.path() + "first.log");
    ASSERT_EQ(first.status, 0) << first.output;
    // Nothing went wrong, so the terminal shows nothing; the launch is in the log, the
    // start-up hook's system-log line first.
    EXPECT_EQ(first.output, "");
    const std::string log = readFile(writable + "quiz.log");
    const size_t hook = log.find("D/main: ");
    const size_t config = log.find("config {");
    ASSERT_NE(hook, std::string::npos) << log;
    ASSERT_NE(config, std::string::npos) << log;
    EXPECT_LT(hook, config);
    const std::string stored = readFile(writable + "UserDefault.xml");
    EXPECT_NE(stored.find("LANG"), std::string::npos) << stored;
    EXPECT_NE(stored.find(">en<"), std::string::npos) << stored;

    const QuizRun second = runQuiz({"--headless", "--frames", "10", "--verbose"}, writable, dir.path() + "second.log");
    EXPECT_EQ(second.status, 0) << second.output;
    EXPECT_NE(second.output.find("D/main: "), std::string::npos) << second.output;
    EXPECT_NE(second.output.find("lang {"), std::string::npos) << second.output;
}

TEST(QuizLauncherTest, HeadlessWritesTheLastFrameAsAPngWithoutADisplay)
{
    testing_support::TempDir dir;
    const std::string png = dir.path() + "out.png";
    const QuizRun run = runQuiz({"--headless", "--frames", "10", "--screenshot", png}, dir.path() + "writable/",
                                dir.path() + "run.log");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string bytes = readFile(png);
    ASSERT_GE(bytes.size(), 24u) << run.output;
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // IHDR: big-endian width and height of the frame the launch made (the default size).
    auto be32 = [&bytes](size_t at) {
        return (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) << 24) |
               (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 16) |
               (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 8) |
               static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3]));
    };
    EXPECT_EQ(bytes.substr(12, 4), "IHDR");
    EXPECT_EQ(be32(16), 960u);
    EXPECT_EQ(be32(20), 640u);
    EXPECT_NE(readFile(dir.path() + "writable/quiz.log").find("frame 10"), std::string::npos);
}

TEST(QuizLauncherTest, BadOptionsExitTwoWithUsage)
{
    testing_support::TempDir dir;
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--frames", "0", "--headless"},
             {"--size", "800"},
             {"--frames", "10"},  // a window is not counted in frames
             {"--screenshot", "x.png"},
             {"--seed", "-1"},
             {"--seed", "4294967296"},
             {"--screen", "scores"},
             {"--demo", "d", "--script", "s"},
             {"--games", "2"},  // only the demo plays games
             {"--demo", "d", "--games", "0"},
             {"--demo", "d", "--games", "10001"},
             {"--demo", "d", "--games", "3x"},
             {"--demo", "d", "--frames", "10"},  // the demo plays whole games
             {"--trace"},
             {"--headless", "--trace", "--verbose"},  // a flag where the file name belongs
             {"--bogus"}}) {
        const QuizRun run = runQuiz(args, dir.path() + "writable/", dir.path() + "bad.log");
        EXPECT_EQ(run.status, 2) << args[0] << ": " << run.output;
        EXPECT_NE(run.output.find("usage: quiz"), std::string::npos) << run.output;
    }
}

TEST(QuizLauncherTest, HelpAndTheReadmeGiveTheSameDefaultSize)
{
    testing_support::TempDir dir;
    const QuizRun help = runQuiz({"--help"}, dir.path() + "writable/", dir.path() + "help.log");
    ASSERT_EQ(help.status, 0) << help.output;
    EXPECT_NE(help.output.find("(default 960x640)"), std::string::npos) << help.output;
    EXPECT_NE(readFile(QUIZ_SOURCE_DIR "/README.md").find("(default 960x640)"), std::string::npos);
}

// A launch that cannot start says why in exactly one line, and exits 1.
TEST(QuizLauncherTest, ALaunchThatCannotStartExitsOneWithOneClearLine)
{
    testing_support::TempDir dir;
    writeFile(dir.path() + "plain-file", "x");
    const std::string noData = dir.path() + "no-data/";
    std::filesystem::create_directories(noData + "data");
    writeFile(noData + "data/config.dic", "scrambled");  // data.dic is missing
    const std::string logTaken = dir.path() + "log-taken/";
    std::filesystem::create_directories(logTaken + "quiz.log");  // a directory where the log goes
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    const std::vector<Case> cases = {
        {{"--headless", "--resources", dir.path() + "nowhere"}, "the resource directory " + dir.path() + "nowhere does not exist"},
        {{"--headless", "--resources", dir.path() + "plain-file"}, dir.path() + "plain-file is not a directory"},
        {{"--headless", "--resources", noData}, "cannot read the data file " + noData + "data/data.dic"},
        {{"--headless", "--writable", dir.path() + "plain-file/sub"}, "cannot write the writable path " + dir.path() + "plain-file/sub"},
        {{"--headless", "--writable", logTaken}, "cannot write the log " + logTaken + "quiz.log"},
        // Refused before the launch starts the GL driver's loading, which exit would race.
        {{"--demo", dir.path() + "plain-file/demo"}, "cannot make the demo directory " + dir.path() + "plain-file/demo"},
        // No display: a window cannot be shown, so it is not opened at all.
        {{}, "no display"},
    };
    for (const Case& c : cases) {
        const QuizRun run = runQuiz(c.args, dir.path() + "writable/", dir.path() + "fail.log");
        EXPECT_EQ(run.status, 1) << c.says << ": " << run.output;
        const std::vector<std::string> lines = linesOf(run.output);
        ASSERT_EQ(lines.size(), 1u) << run.output;
        EXPECT_EQ(lines[0].rfind("quiz: ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
    }
}

// Relative paths name directories under the working directory: the game finds its
// resources, and the bank copied by the first launch is found by the second.
TEST(QuizLauncherTest, RelativeResourceAndWritablePathsWorkFromLaunchToLaunch)
{
    testing_support::TempDir dir;
    const std::string resources = std::filesystem::relative(QUIZ_BINARY_DIR "/Resources", dir.path()).string();
    ASSERT_NE(resources[0], '/') << resources;
    for (const char* launch : {"first", "second"}) {
        SCOPED_TRACE(launch);
        const QuizRun run = runQuiz({"--headless", "--frames", "2", "--writable", "writable", "--resources", resources},
                                    "", dir.path() + launch + ".log", dir.path());
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output, "");
    }
    const std::string log = readFile(dir.path() + "writable/quiz.log");
    EXPECT_EQ(log.find("copying it again"), std::string::npos) << log;
    EXPECT_NE(log.find("lang {"), std::string::npos) << log;
}

// The launch goes on without a probe question, but the terminal says so.
TEST(QuizLauncherTest, ABankWithoutTheProbesQuestionIsReportedOnTheTerminal)
{
    testing_support::TempDir dir;
    const std::string writable = dir.path() + "writable/";
    ASSERT_EQ(runQuiz({"--headless", "--frames", "2"}, writable, dir.path() + "first.log").status, 0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((writable + "db").c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "DELETE FROM question WHERE level = 1 AND language = 1", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    const QuizRun run = runQuiz({"--headless", "--frames", "2"}, writable, dir.path() + "second.log");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::vector<std::string> lines = linesOf(run.output);
    ASSERT_EQ(lines.size(), 1u) << run.output;
    EXPECT_EQ(lines[0].rfind("launch probe: ", 0), 0u) << lines[0];
}

// The copied bank holds nothing of the player's: one damaged between launches is copied
// again, and the game has its questions back.
TEST(QuizLauncherTest, ACopiedBankDamagedBetweenLaunchesIsCopiedAgain)
{
    testing_support::TempDir dir;
    const std::string writable = dir.path() + "writable/";
    ASSERT_EQ(runQuiz({"--headless", "--frames", "2"}, writable, dir.path() + "first.log").status, 0);
    const std::string copy = readFile(writable + "db");
    ASSERT_GT(copy.size(), 4096u);
    writeFile(writable + "db", copy.substr(0, copy.size() / 2));

    const QuizRun run = runQuiz({"--headless", "--frames", "2"}, writable, dir.path() + "second.log");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("malformed"), std::string::npos) << run.output;
    EXPECT_NE(readFile(writable + "quiz.log").find("question bank db is damaged ("), std::string::npos);
    EXPECT_EQ(readFile(writable + "db"), copy);
}

// Lines that say something is broken reach the terminal however they word it.
TEST(QuizLauncherTest, ADamagedSettingsFileIsReportedOnTheTerminal)
{
    testing_support::TempDir dir;
    const std::string writable = dir.path() + "writable/";
    std::filesystem::create_directories(writable);
    writeFile(writable + "UserDefault.xml", "<plist><dict><key>music");
    const QuizRun run = runQuiz({"--headless", "--frames", "2"}, writable, dir.path() + "run.log");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::vector<std::string> lines = linesOf(run.output);
    ASSERT_EQ(lines.size(), 1u) << run.output;
    EXPECT_EQ(lines[0].rfind("UserDefault: " + writable + "UserDefault.xml does not parse", 0), 0u) << lines[0];
}

// A dump has nowhere to go without a trace: the run says so instead of passing it by.
TEST(QuizLauncherTest, ADumpWithoutATraceIsReportedOnTheTerminal)
{
    testing_support::TempDir dir;
    writeFile(dir.path() + "dump.txt", "at 0 dump\nat 0 quit\n");
    const QuizRun run = runQuiz({"--script", dir.path() + "dump.txt"}, dir.path() + "writable/", dir.path() + "run.log");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("script line 1: dump"), std::string::npos) << run.output;
}

// A run whose records could not all be written has not done what was asked of it.
TEST(QuizLauncherTest, ATraceThatCannotBeWrittenFailsTheRunWithOneLine)
{
    testing_support::TempDir dir;
    const QuizRun run = runQuiz({"--headless", "--frames", "30", "--trace", "/dev/full"}, dir.path() + "writable/",
                                dir.path() + "full.log");
    EXPECT_EQ(run.status, 1) << run.output;
    const std::vector<std::string> lines = linesOf(run.output);
    ASSERT_EQ(lines.size(), 1u) << run.output;
    EXPECT_EQ(lines[0].rfind("quiz: could not write the trace /dev/full", 0), 0u) << lines[0];
}

// Each online screen opens over the welcome screen once its stage is up, and the run goes on.
TEST(QuizLauncherTest, EachScreenOpensItsDialogOverTheWelcomeScreen)
{
    const struct {
        const char* name;
        const char* dialog;
    } screens[] = {{"highscore", "\"name\":\"HighScoreLayer\""},
                   {"highscore-input", "\"name\":\"HighScoreInputLayer\""},
                   {"more-games", "\"name\":\"ListGameLayer\""}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.name);
        testing_support::TempDir dir;
        const std::string trace = dir.path() + "trace.jsonl";
        const QuizRun run = runQuiz({"--headless", "--frames", "90", "--screen", screen.name, "--trace", trace},
                                    dir.path() + "writable/", dir.path() + "screen.log");
        EXPECT_EQ(run.status, 0) << run.output;
        const std::string lines = readFile(trace);
        const size_t opened = lines.find(screen.dialog);
        ASSERT_NE(opened, std::string::npos) << lines.substr(0, 2000);
        EXPECT_NE(lines.rfind("\"kind\":\"dialog\"", opened), std::string::npos);
    }
}

}  // namespace
