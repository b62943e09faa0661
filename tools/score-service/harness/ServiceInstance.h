// ServiceInstance: one score-service process on 127.0.0.1, on a free port or a given one,
// with its log in a file; it can be killed and started again on the same port. The
// service's credentials are kUser and kPass.
#pragma once

#include <string>
#include <vector>

#include "ChildProcess.h"

namespace harness {

inline constexpr const char* kUser = "quiz-test-user";
inline constexpr const char* kPass = "quiz-test-pass";

class ServiceInstance {
public:
    // `binary` the service, `database` its --database, `extra` more arguments, `log` the
    // file its log lines and output go to.
    ServiceInstance(std::string binary, std::string database, std::vector<std::string> extra, std::string log)
        : binary_(std::move(binary)), database_(std::move(database)), extra_(std::move(extra)), log_(std::move(log))
    {
    }

    // Starts it (on the port it had, after the first start); false with error() set.
    bool start()
    {
        std::vector<std::string> args{
            binary_, "--database", database_,    "--port", std::to_string(port_ > 0 ? port_ : 0),
            "--log", log_,         "--lifetime", "600"};
        args.insert(args.end(), extra_.begin(), extra_.end());
        if (!process_.start(args,
                            {std::string("QUIZ_SERVICE_USER=") + kUser, std::string("QUIZ_SERVICE_PASS=") + kPass},
                            log_ + ".out", true)) {
            error_ = "cannot start " + binary_;
            return false;
        }
        std::string line;
        if (!process_.readLine(line, 30000) || line.rfind("score-service listening on ", 0) != 0) {
            error_ = "the service did not say where it listens (" + line + "), see " + log_;
            return false;
        }
        port_ = std::stoi(line.substr(line.rfind(':') + 1));
        return true;
    }
    void kill() { process_.stop(SIGKILL); }
    // Sends SIGTERM without waiting; see waitForExit.
    void signalStop() { ::kill(process_.pid(), SIGTERM); }
    // Its exit status once it ends (at most `timeoutMs`), or -1.
    int waitForExit(int timeoutMs) { return process_.wait(timeoutMs); }
    void stop() { process_.stop(SIGTERM); }

    int port() const { return port_; }
    pid_t pid() const { return process_.pid(); }
    const std::string& error() const { return error_; }
    const std::string& log() const { return log_; }

private:
    std::string binary_;
    std::string database_;
    std::vector<std::string> extra_;
    std::string log_;
    std::string error_;
    int port_ = 0;
    ChildProcess process_;
};

}  // namespace harness
