// The ladder's numbers without the engine: the prizes and limits the game is played by, and
// how the data file's declarations of them are checked.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "game/GameRules.h"

namespace {

// Pins the values in kGameRules to literal numbers and tests how a JSON declaration is compared
// with them. The first four tests call kGameRules directly, with inline JSON and then with the
// shipped file. The last two start a game scene through GameFixture and read the engine's log,
// where the same differences appear behind a data file prefix. In both halves a differing
// declaration is only reported, and the game's own value stays in force.
TEST(GameRulesTest, LadderPaysEachQuestionItsPrize)
{
    EXPECT_EQ(kGameRules.levels, 14);
    EXPECT_EQ(kGameRules.secondsPerQuestion, 30);
    EXPECT_EQ(kGameRules.judgeCountdown, 10);
    EXPECT_EQ(kGameRules.gamesPerDay, 20);
    EXPECT_EQ(kGameRules.fullGame(), 274200);
    const struct {
        int level;
        int prize;
    } cases[] = {{0, 0},      {1, 200},     {4, 1000}, {7, 6000}, {8, 10000},
                 {13, 60000}, {14, 85000}, {15, 0},   {-1, 0},   {99, 0}};
    for (const auto& c : cases) EXPECT_EQ(kGameRules.prize(c.level), c.prize) << "level " << c.level;
    EXPECT_FALSE(kGameRules.isLevel(0));
    EXPECT_TRUE(kGameRules.isLevel(1));
    EXPECT_TRUE(kGameRules.isLevel(14));
    EXPECT_FALSE(kGameRules.isLevel(15));
}

TEST(GameRulesTest, PrizesGrowFromQuestionToQuestion)
{
    // Starts at 2 because level 1 has no question before it. The growth must be strict: the
    // harness's questionShown() recognises a level by the prize on its tab, so two equal prizes
    // would make their levels look alike.
    for (int level = 2; level <= kGameRules.levels; ++level) {
        EXPECT_GT(kGameRules.prize(level), kGameRules.prize(level - 1)) << "level " << level;
    }
}

TEST(GameRulesTest, DataFileDeclarationsAreChecked)
{
    // The lists are compared whole, so the order of the messages counts too. A missing key or a
    // document that is not an object gives no message. The value is quoted as JSON, so the string
    // "30" keeps its quotes, while -14 is a whole number and is reported as a plain mismatch.
    const struct {
        const char* data;
        std::vector<std::string> differences;
    } cases[] = {
        {R"({"game":"quiz","questionsPerGame":14,"secondsPerQuestion":30,"gamesPerDay":20})", {}},
        {R"({"game":"quiz"})", {}},
        {"[14, 30, 20]", {}},
        {"null", {}},
        {R"({"questionsPerGame":15})", {"questionsPerGame is 15; the game keeps 14"}},
        {R"({"secondsPerQuestion":"30","gamesPerDay":5})",
         {"secondsPerQuestion is not a whole number (\"30\"); the game keeps 30",
          "gamesPerDay is 5; the game keeps 20"}},
        {R"({"gamesPerDay":20.5})", {"gamesPerDay is not a whole number (20.5); the game keeps 20"}},
        {R"({"questionsPerGame":-14,"secondsPerQuestion":null})",
         {"questionsPerGame is -14; the game keeps 14",
          "secondsPerQuestion is not a whole number (null); the game keeps 30"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kGameRules.differencesFrom(nlohmann::json::parse(c.data)), c.differences) << c.data;
    }
}

// The shipped data file declares what the game plays by.
TEST(GameRulesTest, ShippedDataFileAgrees)
{
    std::ifstream file(std::string(QUIZ_SOURCE_DIR) + "/assets/data/data.json");
    ASSERT_TRUE(file.good());
    std::stringstream text;
    text << file.rdbuf();
    // With exceptions off, malformed text yields a discarded value, which the is_object() check
    // then turns into a test failure.
    const nlohmann::json data = nlohmann::json::parse(text.str(), nullptr, false);
    ASSERT_TRUE(data.is_object());
    // differencesFrom() is silent about a missing key, so without this loop an empty object would
    // pass.
    for (const char* key : {"questionsPerGame", "secondsPerQuestion", "gamesPerDay"}) {
        EXPECT_TRUE(data.contains(key)) << key;
    }
    EXPECT_EQ(kGameRules.differencesFrom(data), std::vector<std::string>{});
}

using GameRulesDataTest = GameFixture;

// A game scene says how the launch's data file drifted, and plays by the rules all the same.
TEST_F(GameRulesDataTest, AGameSaysWhereTheDataFileDiffersAndKeepsTheRules)
{
    // Replaces the data that SetUp() loaded, so it has to come before startGame().
    vorn::context::data = nlohmann::json::parse(R"({"game":"quiz","questionsPerGame":15,"secondsPerQuestion":30})");
    startGame();
    EXPECT_TRUE(engine().logContains("data/data.dic: questionsPerGame is 15; the game keeps 14"));
    EXPECT_FALSE(engine().logContains("data/data.dic: secondsPerQuestion"));
    ASSERT_TRUE(waitForQuestion(1));
    EXPECT_EQ(clock(), "30");
}

TEST_F(GameRulesDataTest, TheShippedDataFileLogsNothing)
{
    startGame();
    for (const std::string& line : engine().logLines()) {
        // rfind with position 0 matches only at the start of the line, so npos means the line
        // lacks the prefix.
        EXPECT_EQ(line.rfind("data/data.dic: ", 0), std::string::npos) << line;
    }
}

}  // namespace
