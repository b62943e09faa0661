// quiz.log as a player reads it: line by line while the game runs (tail -f), and a log
// that cannot be written (a full disk) said on the terminal at once, with exit status 1.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/TempDir.h"
#include "QuizProcess.h"

extern char** environ;

namespace {

using testing_support::readFile;

TEST(QuizLogTest, TheLogIsWrittenWhileTheGameRuns)
{
    testing_support::TempDir dir;
    const std::string writable = dir.path() + "w/";
    // A run long enough to be read while it plays; stopped by the test.
    std::vector<std::string> argv{QUIZ_BINARY_DIR "/quiz", "--headless", "--frames", "100000000", "--writable",
                                  writable};
    std::vector<char*> argp;
    for (std::string& a : argv) argp.push_back(a.data());
    argp.push_back(nullptr);
    std::vector<std::string> env{"SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=handle_segv=0:detect_leaks=0"};
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("SDL_AUDIODRIVER=", 0) != 0 &&
            entry.rfind("ASAN_OPTIONS=", 0) != 0) {
            env.push_back(entry);
        }
    }
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, (dir.path() + "out.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, argp[0], &files, nullptr, argp.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&files);

    // The launch's lines (its configuration, the question bank's copy) are in the file
    // while the game is still running.
    std::string log;
    bool running = true;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (log.find("\n") == std::string::npos && running && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        log = readFile(writable + "quiz.log");
        running = waitpid(pid, nullptr, WNOHANG) == 0;
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    EXPECT_TRUE(running) << readFile(dir.path() + "out.log");
    EXPECT_NE(log.find("\n"), std::string::npos) << "quiz.log had no line while the game ran";
}

TEST(QuizLogTest, ALogThatCannotBeWrittenIsSaidAtOnceAndTheRunExitsOne)
{
    testing_support::TempDir dir;
    const std::string writable = dir.path() + "w/";
    // A first run copies the question bank, so the second writes little but its log.
    ASSERT_EQ(testing_support::runQuiz({"--headless", "--frames", "5", "--writable", writable}, "",
                                       dir.path() + "first.log").status,
              0);
    // Files of at most 1 KiB: the log fills up during the launch, as on a full disk.
    const testing_support::QuizRun run = testing_support::runProgram(
        "/bin/bash",
        {"-c", "ulimit -f 1; trap '' XFSZ; exec \"$0\" \"$@\"", QUIZ_BINARY_DIR "/quiz", "--headless", "--frames",
         "60", "--writable", writable},
        "", dir.path() + "second.log");
    EXPECT_EQ(run.status, 1) << run.output;
    const std::string said = "quiz: cannot write the log " + writable + "quiz.log: File too large";
    EXPECT_NE(run.output.find(said + "; its later lines are lost\n"), std::string::npos) << run.output;
    // And once more as the run's last word.
    EXPECT_NE(run.output.rfind(said + "\n"), std::string::npos) << run.output;
}

}  // namespace
