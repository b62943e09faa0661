// ScoreServiceProcess: the real score-service binary, started on 127.0.0.1 at a free port
// with a database of its own, for the tests of the online clients and of the service.
// It dies with the test process and is told to stop by itself after a bounded lifetime, so
// a crashed test leaves nothing running; the destructor stops it with SIGTERM and reaps it.
// Header-only.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace testing_support {

inline constexpr const char* kServiceUser = "quiz-test-user";
inline constexpr const char* kServicePass = "quiz-test-pass";

class ScoreServiceProcess {
public:
    struct Options {
        std::string db;         // required: a file in the test's directory
        std::string gamesFile;  // optional
        std::optional<long> fixedTime;
        std::optional<int> maxRows;
        long lifetime = 120;  // seconds
    };

    explicit ScoreServiceProcess(const Options& options) { start(options); }
    ~ScoreServiceProcess() { stop(); }
    ScoreServiceProcess(const ScoreServiceProcess&) = delete;
    ScoreServiceProcess& operator=(const ScoreServiceProcess&) = delete;

    bool running() const { return pid_ > 0 && port_ > 0; }
    const std::string& error() const { return error_; }
    int port() const { return port_; }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    pid_t pid() const { return pid_; }

    // Waits at most `timeoutMs` for the process to end by itself; its exit status, or -1.
    int waitForExit(int timeoutMs)
    {
        if (pid_ <= 0) return -1;
        const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
        if (pidfd < 0) return -1;
        pollfd wait{pidfd, POLLIN, 0};
        const int ready = poll(&wait, 1, timeoutMs);
        close(pidfd);
        if (ready != 1) return -1;
        int status = 0;
        if (waitpid(pid_, &status, 0) != pid_) return -1;
        pid_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Sets the client's credentials (the variables the game reads) to the service's.
    static void useServiceCredentials()
    {
        setenv("QUIZ_SERVICE_USER", kServiceUser, 1);
        setenv("QUIZ_SERVICE_PASS", kServicePass, 1);
    }

private:
    void start(const Options& options)
    {
        std::vector<std::string> args{QUIZ_SCORE_SERVICE, "--db", options.db, "--port", "0", "--lifetime",
                                      std::to_string(options.lifetime)};
        if (!options.gamesFile.empty()) args.insert(args.end(), {"--games", options.gamesFile});
        if (options.fixedTime) args.insert(args.end(), {"--fixed-time", std::to_string(*options.fixedTime)});
        if (options.maxRows) args.insert(args.end(), {"--max-rows", std::to_string(*options.maxRows)});
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);

        std::vector<std::string> env{std::string("QUIZ_SERVICE_USER=") + kServiceUser,
                                     std::string("QUIZ_SERVICE_PASS=") + kServicePass};
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (entry.rfind("QUIZ_SERVICE_", 0) != 0) env.push_back(entry);
        }
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);

        int out[2];
        if (pipe(out) != 0) {
            error_ = "pipe failed";
            return;
        }
        // fork and exec rather than posix_spawn, so the child can ask to be killed with its
        // parent: a test process that aborts (a failed assertion inside a library) must not
        // leave the service holding the test's output open for its whole lifetime. Only
        // async-signal-safe calls run between fork and exec. The parent death signal
        // follows the forking thread: start the service from the test's main thread.
        const pid_t parent = getpid();
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent) _exit(127);  // the test died before the line above
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        close(out[1]);
        if (pid_ < 0) {
            error_ = "cannot start " + args[0];
            pid_ = 0;
            close(out[0]);
            return;
        }
        port_ = readPort(out[0]);
        close(out[0]);
        if (port_ <= 0 && error_.empty()) error_ = "the service did not say where it listens";
    }

    // Reads "score-service listening on 127.0.0.1:PORT", waiting at most 10 s.
    int readPort(int fd)
    {
        std::string line;
        while (line.find('\n') == std::string::npos) {
            pollfd wait{fd, POLLIN, 0};
            if (poll(&wait, 1, 10000) != 1) return -1;
            char buffer[256];
            const ssize_t got = read(fd, buffer, sizeof buffer);
            if (got <= 0) return -1;
            line.append(buffer, static_cast<size_t>(got));
        }
        const size_t colon = line.rfind(':');
        return colon == std::string::npos ? -1 : std::atoi(line.c_str() + colon + 1);
    }

    void stop()
    {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = 0;
    }

    pid_t pid_ = 0;
    int port_ = -1;
    std::string error_;
};

}  // namespace testing_support
