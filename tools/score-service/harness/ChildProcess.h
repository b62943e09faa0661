// ChildProcess: a program started by a test or a benchmark (the service, nginx, a
// PostgreSQL tool), its output going to a file, stopped and reaped by the destructor.
// Also the small helpers those need: a free port on 127.0.0.1, running a command to its
// end, waiting for a file to appear. Header-only, for the tests and the benchmarks.
#pragma once

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace harness {

// The path of a system program (nginx, runuser, useradd live in sbin, which a test's PATH
// may lack), or its bare name for the PATH to find.
inline std::string systemTool(const std::string& name)
{
    for (const char* dir : {"/usr/sbin/", "/usr/bin/", "/sbin/", "/bin/"}) {
        if (access((dir + name).c_str(), X_OK) == 0) return dir + name;
    }
    return name;
}

// A port nothing listens on now (the kernel's pick, released at once).
inline int freePort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = -1;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
        port = ntohs(address.sin_port);
    }
    close(fd);
    return port;
}

// Waits at most `timeoutMs` for `path` to exist (inotify on its directory, no polling).
inline bool waitForFile(const std::filesystem::path& path, int timeoutMs)
{
    const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0) return false;
    inotify_add_watch(fd, path.parent_path().c_str(), IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    bool found = std::filesystem::exists(path);
    while (!found) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                                std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd wait{fd, POLLIN, 0};
        if (poll(&wait, 1, static_cast<int>(left.count())) == 1) {
            char events[4096];
            while (read(fd, events, sizeof events) > 0) {
            }
        }
        found = std::filesystem::exists(path);
    }
    close(fd);
    return found;
}

class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { stop(SIGTERM); }

    // Starts `args` with `env` added to (or replacing) the environment, stdout and stderr
    // to `output` (appended). With `stdoutPipe`, stdout goes to a pipe read by readLine().
    bool start(const std::vector<std::string>& args, const std::vector<std::string>& env,
               const std::string& output, bool stdoutPipe = false)
    {
        std::vector<std::string> all = env;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            bool replaced = false;
            for (const std::string& mine : env) replaced |= entry.substr(0, entry.find('=') + 1) ==
                                                            mine.substr(0, mine.find('=') + 1);
            if (!replaced) all.push_back(entry);
        }
        std::vector<char*> argv, envp;
        std::vector<std::string> a = args;
        for (std::string& s : a) argv.push_back(s.data());
        argv.push_back(nullptr);
        for (std::string& s : all) envp.push_back(s.data());
        envp.push_back(nullptr);

        int out[2] = {-1, -1};
        if (stdoutPipe && pipe2(out, O_CLOEXEC) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                         0644);
        if (stdoutPipe) {
            posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        } else {
            posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
        }
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
        const int spawned = posix_spawnp(&pid_, argv[0], &actions, &attributes, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        if (stdoutPipe) {
            close(out[1]);
            pipe_ = out[0];
        }
        if (spawned != 0) pid_ = 0;
        return spawned == 0;
    }

    // A line of the child's stdout (without its newline), waiting at most `timeoutMs`.
    bool readLine(std::string& line, int timeoutMs)
    {
        while (pending_.find('\n') == std::string::npos) {
            pollfd wait{pipe_, POLLIN, 0};
            if (poll(&wait, 1, timeoutMs) != 1) return false;
            char buffer[512];
            const ssize_t got = read(pipe_, buffer, sizeof buffer);
            if (got <= 0) return false;
            pending_.append(buffer, static_cast<size_t>(got));
        }
        const size_t end = pending_.find('\n');
        line = pending_.substr(0, end);
        pending_.erase(0, end + 1);
        return true;
    }

    pid_t pid() const { return pid_; }
    bool running() const { return pid_ > 0; }

    // Waits at most `timeoutMs` for the child to end; its exit status, or -1 (a signal, or
    // still running).
    int wait(int timeoutMs)
    {
        if (pid_ <= 0) return -1;
        const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
        if (pidfd < 0) return -1;
        pollfd w{pidfd, POLLIN, 0};
        const int ready = poll(&w, 1, timeoutMs);
        close(pidfd);
        if (ready != 1) return -1;
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = 0;
        if (pipe_ >= 0) close(pipe_);
        pipe_ = -1;
        pending_.clear();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Sends `signal` and reaps the child (SIGKILL after 10 s if it is still there).
    void stop(int signal)
    {
        if (pid_ <= 0) return;
        kill(pid_, signal);
        const pid_t pid = pid_;
        if (wait(10000) == -1 && pid_ > 0) {
            kill(pid, SIGKILL);
            wait(10000);
        }
    }

private:
    pid_t pid_ = 0;
    int pipe_ = -1;
    std::string pending_;
};

// Runs `args` to its end (at most `timeoutMs`); true when it exits with status 0.
inline bool runCommand(const std::vector<std::string>& args, const std::string& output, int timeoutMs = 60000)
{
    ChildProcess child;
    if (!child.start(args, {}, output)) return false;
    return child.wait(timeoutMs) == 0;
}

}  // namespace harness
