// LocalHttpServer: a real HTTP server on 127.0.0.1 at a free port, for the client tests.
// Register handlers on server() first, then start(); the destructor stops and joins it.
#pragma once

#include <httplib.h>

#include <atomic>
#include <string>
#include <thread>

namespace enginetest {

class LocalHttpServer {
public:
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    httplib::Server& server() { return server_; }
    // Binds a free port and serves on a thread of its own. False when binding failed.
    bool start();
    // "http://127.0.0.1:<port><path>"
    std::string url(const std::string& path) const;

private:
    httplib::Server server_;
    std::thread thread_;
    std::atomic<bool> finished_{false};
    int port_ = -1;
};

// A TCP port on 127.0.0.1 that is bound but never listens, so connecting is refused.
class RefusingPort {
public:
    RefusingPort();
    ~RefusingPort();
    std::string url(const std::string& path) const;

private:
    int port_ = 0;  // before fd_: the constructor fills it while binding
    int fd_ = -1;
};

// A server that accepts connections (the kernel completes them from the backlog) but
// never reads or answers.
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    std::string url(const std::string& path) const;

private:
    int port_ = 0;  // before fd_: the constructor fills it while binding
    int fd_ = -1;
};

}  // namespace enginetest
