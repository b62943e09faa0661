// The real quiz executable, run as a user would: without a display, in a fresh writable
// directory, twice (a first and a second launch).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../engine/platform/TempDir.h"

extern char** environ;

namespace {

struct QuizRun {
    int status = -1;  // exit status, or -1 when it did not exit normally
    std::string output;  // stdout and stderr together
};

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the launcher with `args`, no display, the dummy audio driver and `writable` as its
// writable path; waits for it to exit. Its output goes to logFile.
QuizRun runQuiz(const std::vector<std::string>& args, const std::string& writable, const std::string& logFile)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        for (const char* drop : {"DISPLAY=", "WAYLAND_DISPLAY=", "QUIZ_WRITABLE_PATH=", "SDL_AUDIODRIVER=", "ASAN_OPTIONS="}) {
            if (entry.rfind(drop, 0) == 0) goto skip;
        }
        env.push_back(entry);
    skip:;
    }
    env.push_back("QUIZ_WRITABLE_PATH=" + writable);
    env.push_back("SDL_AUDIODRIVER=dummy");
    // The launcher runs a JVM, which handles SIGSEGV itself (matters in sanitizer builds).
    env.push_back("ASAN_OPTIONS=handle_segv=0:detect_leaks=0");

    std::vector<std::string> argv{QUIZ_BINARY_DIR "/quiz"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> argp, envp;
    for (auto& a : argv) argp.push_back(a.data());
    argp.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    QuizRun run;
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argp[0], &files, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) {
        run.output = std::string("posix_spawn: ") + std::strerror(rc);
        return run;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    run.output = readFile(logFile);
    return run;
}

TEST(QuizLauncherTest, HeadlessRunsWithoutADisplayAndTheSecondLaunchFindsWhatTheFirstStored)
{
    testing_support::TempDir dir;
    const std::string writable = dir.path() + "writable/";

    const QuizRun first = runQuiz({"--headless", "--frames", "10"}, writable, dir.path() + "first.log");
    ASSERT_EQ(first.status, 0) << first.output;
    // The hook's system-log line comes before the launch's first line.
    const size_t hook = first.output.find("D/main: ");
    const size_t config = first.output.find("config {");
    ASSERT_NE(hook, std::string::npos) << first.output;
    ASSERT_NE(config, std::string::npos) << first.output;
    EXPECT_LT(hook, config);
    const std::string stored = readFile(writable + "UserDefault.xml");
    EXPECT_NE(stored.find("LANG"), std::string::npos) << stored;
    EXPECT_NE(stored.find(">en<"), std::string::npos) << stored;

    const QuizRun second = runQuiz({"--headless", "--frames", "10"}, writable, dir.path() + "second.log");
    EXPECT_EQ(second.status, 0) << second.output;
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
    // IHDR: big-endian width and height of the frame the launch made.
    auto be32 = [&bytes](size_t at) {
        return (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) << 24) |
               (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 16) |
               (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 8) |
               static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3]));
    };
    EXPECT_EQ(bytes.substr(12, 4), "IHDR");
    EXPECT_EQ(be32(16), 960u);
    EXPECT_EQ(be32(20), 640u);
    EXPECT_NE(run.output.find("frame 10"), std::string::npos) << run.output;
}

TEST(QuizLauncherTest, BadOptionsExitWithUsage)
{
    testing_support::TempDir dir;
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--frames", "0", "--headless"}, {"--size", "800"}, {"--screenshot", "x.png"}, {"--bogus"}}) {
        const QuizRun run = runQuiz(args, dir.path() + "writable/", dir.path() + "bad.log");
        EXPECT_EQ(run.status, 2) << args[0] << ": " << run.output;
        EXPECT_NE(run.output.find("usage: quiz"), std::string::npos) << run.output;
    }
}

}  // namespace
