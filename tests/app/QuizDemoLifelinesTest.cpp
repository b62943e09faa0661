// The demo uses every lifeline in every game that reaches four questions, the game left to
// the clock too (its lifelines may fall on the level it lets run out).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "QuizProcess.h"

namespace {

using testing_support::linesOf;
using testing_support::readFile;

// Per game (from 1), how many trace lines hold `part`; games are told apart by the day's
// count the game writes when it starts (a fresh writable path counts 1, 2, 3 ...).
std::vector<int> perGame(const std::vector<std::string>& trace, const std::string& part)
{
    std::vector<int> counts;
    for (const std::string& line : trace) {
        const bool counted = line.find("\"kind\":\"setting\"") != std::string::npos &&
                             line.find("\"key\":\"20") != std::string::npos;
        if (counted) counts.push_back(0);
        if (!counts.empty() && line.find(part) != std::string::npos) ++counts.back();
    }
    return counts;
}

TEST(QuizDemoLifelinesTest, TheGameLeftToTheClockUsesEveryLifelineToo)
{
    testing_support::TempDir dir;
    const std::string writable = dir.path() + "writable/";
    std::filesystem::create_directories(writable);
    // The sound on, so that the 50:50 shows in the trace by its sound.
    testing_support::writeFile(writable + "UserDefault.xml",
                               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<userDefaultRoot>\n"
                               "\t<item key=\"music\">true</item>\n</userDefaultRoot>\n");
    const std::string trace = dir.path() + "demo.trace";
    const testing_support::QuizRun run = testing_support::runQuiz(
        {"--demo", dir.path() + "demo", "--games", "3", "--trace", trace}, writable, dir.path() + "demo.log");
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_NE(run.output.find("game 3: level 6, money 4200, ran out of time (game-over dialog)"), std::string::npos)
        << run.output;
    const std::vector<std::string> records = linesOf(readFile(trace));
    // Call a friend and ask the audience open the dialog; the 50:50 sounds at the tap and
    // at the hiding.
    const std::vector<int> dialogs = perGame(records, "\"kind\":\"dialog\",\"event\":\"open\",\"name\":\"HelpLayer\"");
    const std::vector<int> fifty = perGame(records, "\"event\":\"play\",\"type\":\"effect\",\"file\":\"play/sound5050.mp3\"");
    ASSERT_EQ(dialogs.size(), 3u);
    ASSERT_EQ(fifty.size(), 3u);
    EXPECT_EQ(dialogs[0], 2);
    EXPECT_EQ(dialogs[2], 2);
    EXPECT_EQ(fifty[0], 2);
    EXPECT_EQ(fifty[2], 2);
}

}  // namespace
