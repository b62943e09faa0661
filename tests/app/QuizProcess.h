// Runs the real quiz executable (or ./run) as a user would: without a display, with the
// dummy audio driver and a writable directory of the test's own; waits for it to exit.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace testing_support {

struct QuizRun {
    int status = -1;     // exit status, or -1 when it did not exit normally
    std::string output;  // stdout and stderr together
};

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Runs `program` with `args`; the environment loses any display and gains `extraEnv`
// ("NAME=value") and, unless `writable` is empty, QUIZ_WRITABLE_PATH=writable. Its output
// goes to logFile. It runs in `workDir` when one is given.
inline QuizRun runProgram(const std::string& program, const std::vector<std::string>& args, const std::string& writable,
                          const std::string& logFile, const std::vector<std::string>& extraEnv = {},
                          const std::string& workDir = "")
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool drop = false;
        for (const char* name : {"DISPLAY=", "WAYLAND_DISPLAY=", "QUIZ_WRITABLE_PATH=", "SDL_AUDIODRIVER=", "ASAN_OPTIONS="}) {
            drop = drop || entry.rfind(name, 0) == 0;
        }
        if (!drop) env.push_back(entry);
    }
    if (!writable.empty()) env.push_back("QUIZ_WRITABLE_PATH=" + writable);
    env.push_back("SDL_AUDIODRIVER=dummy");
    // The launcher runs a JVM, which handles SIGSEGV itself (matters in sanitizer builds).
    env.push_back("ASAN_OPTIONS=handle_segv=0:detect_leaks=0");
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());

    std::vector<std::string> argv{program};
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
    if (!workDir.empty()) posix_spawn_file_actions_addchdir_np(&files, workDir.c_str());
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

inline QuizRun runQuiz(const std::vector<std::string>& args, const std::string& writable, const std::string& logFile,
                       const std::string& workDir = "")
{
    return runProgram(QUIZ_BINARY_DIR "/quiz", args, writable, logFile, {}, workDir);
}

// The lines of a text, without their newlines; empty lines dropped.
inline std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

}  // namespace testing_support
