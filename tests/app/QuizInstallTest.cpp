// The game as `cmake --install` lays it out, run from elsewhere: the launcher finds its
// library, host classes and assets from its own location, not from the build tree or the
// working directory, and keeps its files in the per-user data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "QuizProcess.h"
#include "quiz/InstallSettings.h"

namespace {

using testing_support::QuizRun;
using testing_support::runProgram;

// Installs the game once for the whole suite into a temporary prefix, then checks the tree and
// runs the launcher from it. The suite set-up stores the install's outcome and output in static
// members, which the set-up of each test reads before its body may run. The tests only read the
// installed tree, so they do not depend on each other's order.
class QuizInstallTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        prefix_ = new testing_support::TempDir();
        // The log lies beside usr, not in it, so the installed tree holds only what the install
        // put there. If cmake cannot be spawned, status stays -1 and counts as a failed install.
        const QuizRun install = runProgram(QUIZ_CMAKE, {"--install", QUIZ_BINARY_DIR, "--prefix", prefix_->path() + "usr",
                                                        "--component", "game"},
                                           "", prefix_->path() + "install.log");
        installed_ = install.status == 0;
        installLog_ = install.output;
    }
    static void TearDownTestSuite()
    {
        delete prefix_;
        // SetUpTestSuite assigns a new directory if the suite is run again in the same process, as
        // with --gtest_repeat.
        prefix_ = nullptr;
    }
    // A fatal failure here makes gtest skip the test body, so a failed install shows its own
    // output instead of a row of missing files.
    void SetUp() override { ASSERT_TRUE(installed_) << installLog_; }

    static std::string launcher() { return prefix_->path() + "usr/bin/quiz"; }

    static testing_support::TempDir* prefix_;
    static bool installed_;
    static std::string installLog_;
};

testing_support::TempDir* QuizInstallTest::prefix_ = nullptr;
bool QuizInstallTest::installed_ = false;
std::string QuizInstallTest::installLog_;

TEST_F(QuizInstallTest, TheLayoutHasEveryPartWhereThePackageExpectsIt)
{
    namespace fs = std::filesystem;
    const std::string usr = prefix_->path() + "usr/";
    // is_symlink looks at the link itself, while is_regular_file follows links, so the latter
    // alone would not tell a link from a copy.
    EXPECT_TRUE(fs::is_symlink(usr + "bin/quiz"));
    EXPECT_TRUE(fs::is_regular_file(usr + "games/quiz"));
    EXPECT_TRUE(fs::is_regular_file(usr + "share/quiz/quiz-host.jar"));
    EXPECT_TRUE(fs::is_regular_file(usr + "share/quiz/Resources/db"));
    EXPECT_TRUE(fs::is_regular_file(usr + "share/applications/quiz.desktop"));
    EXPECT_TRUE(fs::is_regular_file(usr + "share/icons/hicolor/48x48/apps/quiz.png"));
    EXPECT_TRUE(fs::is_regular_file(usr + "share/doc/quiz/copyright"));
    // The fonts are links to the font packages' files, and they resolve.
    EXPECT_TRUE(fs::is_symlink(usr + "share/quiz/Resources/fonts/arial.ttf"));
    EXPECT_TRUE(fs::is_regular_file(usr + "share/quiz/Resources/fonts/arial.ttf"));
    bool library = false;
    // The search goes through all depths because the library directory may have a subdirectory per
    // architecture, such as lib/x86_64-linux-gnu. A missing usr/lib throws, which gtest reports as
    // a failure.
    for (const auto& entry : fs::recursive_directory_iterator(usr + "lib")) {
        library = library || entry.path().filename() == "libquiz.so";
    }
    EXPECT_TRUE(library);
}

TEST_F(QuizInstallTest, TheInstalledLauncherTellsItsVersionWithoutStartingTheGame)
{
    const QuizRun run = runProgram(launcher(), {"--version"}, "", prefix_->path() + "version.log");
    EXPECT_EQ(run.status, 0) << run.output;
    // The output joins stdout and stderr, so the exact match also fails on any extra line, such as
    // a start-up message.
    EXPECT_EQ(run.output, std::string("quiz ") + quiz::settings::kVersion + "\n");
}

TEST_F(QuizInstallTest, TheInstalledGameRunsFromAnyDirectoryAndWritesToTheUsersDataFolder)
{
    testing_support::TempDir elsewhere;
    const std::string shot = elsewhere.path() + "shot.png";
    // The empty writable argument keeps QUIZ_WRITABLE_PATH out of the child's environment, since
    // it would name another place for the files checked below. The frame count makes the run end
    // by itself; runProgram waits without a time limit.
    const QuizRun run = runProgram(launcher(), {"--headless", "--frames", "30", "--screenshot", shot}, "",
                                   elsewhere.path() + "run.log",
                                   {"XDG_DATA_HOME=" + elsewhere.path() + "data", "QUIZ_RESOURCES=", "QUIZ_LIBRARY=",
                                    "QUIZ_HOST_CLASSES="},
                                   elsewhere.path());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(std::filesystem::is_regular_file(shot)) << run.output;
    EXPECT_TRUE(std::filesystem::is_regular_file(elsewhere.path() + "data/quiz/quiz.log")) << run.output;
    EXPECT_TRUE(std::filesystem::is_regular_file(elsewhere.path() + "data/quiz/db")) << run.output;
}

}  // namespace
