// ./run on a machine without a display: it plays the demo with the built quiz and writes
// the demo's screenshots, pictures of real screens.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "QuizProcess.h"
#include "engine/renderer/Image.h"

namespace {

using testing_support::linesOf;
using testing_support::readFile;

// How many different colours a sample of the picture's pixels has; 0 when it does not decode.
size_t colours(const std::string& png, int& width, int& height)
{
    const std::string bytes = readFile(png);
    auto* image = new engine::Image();
    size_t count = 0;
    if (image->initWithImageData(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())) {
        width = image->getWidth();
        height = image->getHeight();
        std::set<std::uint32_t> seen;
        const std::uint8_t* p = image->getData();
        const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
        for (size_t i = 0; i < pixels; i += 97) {
            seen.insert(p[4 * i] | (p[4 * i + 1] << 8) | (p[4 * i + 2] << 16));
        }
        count = seen.size();
    }
    image->release();
    return count;
}

TEST(QuizDemoTest, RunWithoutADisplayPlaysTheDemoAndWritesItsScreenshots)
{
    testing_support::TempDir dir;
    const std::string demo = dir.path() + "demo";
    const testing_support::QuizRun run =
        testing_support::runProgram(QUIZ_SOURCE_DIR "/run", {}, "", dir.path() + "run.log",
                                    {"QUIZ_BUILD_DIR=" QUIZ_BINARY_DIR, "QUIZ_DEMO_DIR=" + demo});
    ASSERT_EQ(run.status, 0) << run.output;
    // One summary line a game; the first game answers all fourteen.
    std::vector<std::string> games;
    for (const std::string& line : linesOf(run.output)) {
        if (line.rfind("game ", 0) == 0) games.push_back(line);
    }
    ASSERT_EQ(games.size(), 4u) << run.output;
    EXPECT_EQ(games[0], "game 1: level 14, money 274200, answered all fourteen (game-over dialog)");
    EXPECT_NE(run.output.find("(fail dialog)"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("ran out of time"), std::string::npos) << run.output;

    for (const char* shot : {"welcome.png", "question.png", "lifeline-5050.png", "lifeline-audience.png",
                             "lifeline-call.png", "lifeline-change.png", "verdict.png", "fail.png", "gameover.png"}) {
        int width = 0, height = 0;
        // A blank or nearly blank frame has a handful of colours; a screen of the game many.
        EXPECT_GT(colours(demo + "/" + shot, width, height), 50u) << shot;
        EXPECT_EQ(width, 960) << shot;
        EXPECT_EQ(height, 640) << shot;
    }
}

// The resources with the question bank `db` replaced by `bank` (absent when null).
std::string resourcesWithBank(const std::string& dir, const std::string* bank)
{
    namespace fs = std::filesystem;
    const std::string resources = dir + "res/";
    fs::create_directories(resources);
    for (const fs::directory_entry& entry : fs::directory_iterator(QUIZ_RESOURCES_DIR)) {
        const std::string name = entry.path().filename().string();
        if (name != "db") fs::create_symlink(entry.path(), resources + name);
    }
    if (bank) testing_support::writeFile(resources + "db", *bank);
    return resources;
}

// Without a question bank that can be read the first game ends on the fail dialog before
// any question: the demo stops there (it does not start games for ever) and fails, naming
// the file.
TEST(QuizDemoTest, ADemoWithoutAReadableBankStopsAfterTheFirstGameNamingIt)
{
    const std::string whole = readFile(std::string(QUIZ_RESOURCES_DIR) + "/db");
    ASSERT_GT(whole.size(), 1000u);
    const std::string empty, half = whole.substr(0, whole.size() / 2);
    const struct {
        const char* name;
        const std::string* bank;
        const char* bankLine;  // on the terminal: what is wrong with the file
    } cases[] = {{"no db", nullptr, "cannot copy database db: the asset is missing or empty"},
                 {"an empty db", &empty, "cannot copy database db: the asset is missing or empty"},
                 {"db cut in half", &half, "question bank db failed: database disk image is malformed"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        const std::string resources = resourcesWithBank(dir.path(), c.bank);
        const testing_support::QuizRun run = testing_support::runQuiz(
            {"--demo", dir.path() + "demo", "--resources", resources}, dir.path() + "writable/",
            dir.path() + "demo.log");
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find("game 1: level 1, money 0, no question to ask (fail dialog)"), std::string::npos)
            << run.output;
        EXPECT_EQ(run.output.find("game 2:"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.bankLine), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("quiz: the demo's first game ended before any question was on screen: the "
                                  "question bank db is missing or cannot be read"),
                  std::string::npos)
            << run.output;
    }
}

// --games N plays N games, the planned endings in turn, each followed by its resident memory.
TEST(QuizDemoTest, GamesSetsHowManyGamesTheDemoPlays)
{
    testing_support::TempDir dir;
    const testing_support::QuizRun run = testing_support::runQuiz(
        {"--demo", dir.path() + "demo", "--games", "2"}, dir.path() + "writable/", dir.path() + "demo.log");
    ASSERT_EQ(run.status, 0) << run.output;
    std::vector<std::string> games, resident;
    for (const std::string& line : linesOf(run.output)) {
        if (line.rfind("game ", 0) == 0) games.push_back(line);
        if (line.rfind("resident after game ", 0) == 0) resident.push_back(line);
    }
    ASSERT_EQ(games.size(), 2u) << run.output;
    EXPECT_EQ(games[0], "game 1: level 14, money 274200, answered all fourteen (game-over dialog)");
    EXPECT_EQ(games[1], "game 2: level 1, money 0, wrong answer (fail dialog)");
    ASSERT_EQ(resident.size(), 2u) << run.output;
    EXPECT_NE(resident[1].find("resident after game 2: "), std::string::npos);
    EXPECT_GT(std::stol(resident[1].substr(std::string("resident after game 2: ").size())), 1000L) << resident[1];
    EXPECT_NE(run.output.find("demo: 2 games;"), std::string::npos) << run.output;
}

// A day's date as the game keys its count of games.
std::string localDate(std::time_t when)
{
    std::tm local{};
    localtime_r(&when, &local);
    char text[16] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// Settings a player may well have: the sound on (the game then opens 3 s after start) and
// the day's games used up (start offers the video first). The demo plays through both.
TEST(QuizDemoTest, TheDemoPlaysWithTheSoundOnAndTheDaysGamesUsedUp)
{
    testing_support::TempDir dir;
    const std::string writable = dir.path() + "writable/";
    std::filesystem::create_directories(writable);
    const std::time_t now = std::time(nullptr);
    // Tomorrow's count too, so that a run across midnight still meets the limit.
    testing_support::writeFile(writable + "UserDefault.xml",
                               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<userDefaultRoot>\n"
                               "\t<item key=\"music\">true</item>\n"
                               "\t<item key=\"" + localDate(now) + "\">20</item>\n"
                               "\t<item key=\"" + localDate(now + 86400) + "\">20</item>\n"
                               "</userDefaultRoot>\n");
    const std::string trace = dir.path() + "demo.trace";
    const testing_support::QuizRun run = testing_support::runQuiz(
        {"--demo", dir.path() + "demo", "--games", "2", "--trace", trace}, writable, dir.path() + "demo.log");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("game 1: level 14, money 274200, answered all fourteen (game-over dialog)"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("game 2: level 1, money 0, wrong answer (fail dialog)"), std::string::npos)
        << run.output;
    const std::string records = readFile(trace);
    EXPECT_NE(records.find("\"method\":\"showVideo\""), std::string::npos);
    EXPECT_NE(records.find("\"file\":\"play/gofind.mp3\""), std::string::npos);
}

}  // namespace
