// A demo of one game: it plays the first planned ending (all fourteen) and succeeds with
// the screenshots that game shows; the fail dialog belongs to the second game's plan.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/TempDir.h"
#include "QuizProcess.h"

namespace {

TEST(QuizDemoOneGameTest, OneGameSucceedsWithTheScreenshotsItsEndingShows)
{
    testing_support::TempDir dir;
    const std::string shots = dir.path() + "demo/";
    const testing_support::QuizRun run = testing_support::runQuiz(
        {"--demo", shots, "--games", "1"}, dir.path() + "writable/", dir.path() + "demo.log");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("game 1: level 14, money 274200, answered all fourteen (game-over dialog)"),
              std::string::npos)
        << run.output;
    for (const char* name : {"welcome.png", "question.png", "lifeline-5050.png", "lifeline-audience.png",
                             "lifeline-call.png", "lifeline-change.png", "verdict.png", "gameover.png"}) {
        EXPECT_TRUE(std::filesystem::exists(shots + name)) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(shots + "fail.png"));
}

}  // namespace
