// The README's shell blocks (fenced as ```sh) run as written, as a newcomer would paste
// them into a shell: each block in one bash, from a directory of its own where `./run` is
// the project's, with the game already built (QUIZ_BUILD_DIR: the install and the Release
// build are what the test stands in for). A block passes when every command succeeds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "QuizProcess.h"

namespace {

// The bodies of the ```sh blocks of a Markdown text, in order.
std::vector<std::string> shellBlocks(const std::string& markdown)
{
    std::vector<std::string> blocks;
    std::string block;
    bool inside = false;
    for (const std::string& line : testing_support::linesOf(markdown)) {
        if (!inside && line == "```sh") {
            inside = true;
            block.clear();
        } else if (inside && line == "```") {
            inside = false;
            blocks.push_back(block);
        } else if (inside) {
            block += line + "\n";
        }
    }
    return blocks;
}

TEST(ReadmeCommandsTest, EveryShellBlockOfTheReadmeRunsAsWritten)
{
    const std::vector<std::string> blocks = shellBlocks(testing_support::readFile(QUIZ_SOURCE_DIR "/README.md"));
    ASSERT_FALSE(blocks.empty()) << "README.md has no ```sh block";
    for (size_t i = 0; i < blocks.size(); ++i) {
        SCOPED_TRACE("block " + std::to_string(i + 1) + ":\n" + blocks[i]);
        testing_support::TempDir dir;
        ASSERT_EQ(symlink(QUIZ_SOURCE_DIR "/run", (dir.path() + "run").c_str()), 0);
        // Every command must succeed; what a block leaves running in the background is
        // stopped when it ends.
        testing_support::writeFile(dir.path() + "block.sh",
                                   "set -eo pipefail\ntrap 'kill $(jobs -p) 2>/dev/null || true' EXIT\n" + blocks[i]);
        const testing_support::QuizRun run =
            testing_support::runProgram("/bin/bash", {dir.path() + "block.sh"}, dir.path() + "writable/",
                                        dir.path() + "block.log", {"QUIZ_BUILD_DIR=" QUIZ_BINARY_DIR}, dir.path());
        EXPECT_EQ(run.status, 0) << run.output;
    }
}

}  // namespace

namespace {

// ./run started from elsewhere: its relative paths (the flags' files, QUIZ_BUILD_DIR) are
// taken from where it was started, never from the clone.
TEST(ReadmeCommandsTest, RunTakesRelativePathsFromWhereItWasStarted)
{
    namespace fs = std::filesystem;
    testing_support::TempDir dir;
    const std::string relativeBuild = fs::relative(QUIZ_BINARY_DIR, dir.path()).string();
    const std::string shot = "run-relative-" + std::to_string(getpid()) + ".png";
    const testing_support::QuizRun run = testing_support::runProgram(
        QUIZ_SOURCE_DIR "/run", {"--headless", "--frames", "30", "--screenshot", shot, "--writable", "w"}, "",
        dir.path() + "run.log", {"QUIZ_BUILD_DIR=" + relativeBuild}, dir.path());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(fs::exists(dir.path() + shot));
    EXPECT_TRUE(fs::exists(dir.path() + "w/quiz.log"));
    EXPECT_FALSE(fs::exists(std::string(QUIZ_SOURCE_DIR "/") + shot)) << "written into the clone";
    std::error_code ec;
    fs::remove(std::string(QUIZ_SOURCE_DIR "/") + shot, ec);
}

}  // namespace

namespace {

// ./run keeps the build's output in the build directory's build.log: the terminal gets a
// line saying what is built and where its output went, and the bank's summary.
TEST(ReadmeCommandsTest, RunBankSaysWhatItBuildsInAFewLinesAndLogsTheBuild)
{
    testing_support::TempDir dir;
    const testing_support::QuizRun run = testing_support::runProgram(
        QUIZ_SOURCE_DIR "/run", {"bank"}, "", dir.path() + "run.log", {"QUIZ_BUILD_DIR=" QUIZ_BINARY_DIR}, dir.path());
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<std::string> lines = testing_support::linesOf(run.output);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "building question_bank (output in " QUIZ_BINARY_DIR "/build.log)");
    for (size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind("question bank: ", 0), 0u) << lines[i];
    EXPECT_EQ(lines.back(), "question bank: " QUIZ_BINARY_DIR "/Resources/db");
    EXPECT_TRUE(std::filesystem::exists(QUIZ_BINARY_DIR "/build.log"));
}

}  // namespace
