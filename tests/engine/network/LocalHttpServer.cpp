#include "LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace enginetest {
namespace {

std::string localUrl(int port, const std::string& path)
{
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

// A TCP socket bound to a free port of 127.0.0.1; returns the port through `port`.
int bindFreePort(int& port)
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

}  // namespace

LocalHttpServer::LocalHttpServer()
{
    // One request per connection: a kept-alive idle connection would hold the server's
    // shutdown for its keep-alive timeout.
    server_.set_keep_alive_max_count(1);
}

LocalHttpServer::~LocalHttpServer()
{
    if (!thread_.joinable()) return;
    // stop() is a no-op until the serving thread has begun listening, so repeat it.
    while (!finished_) {
        server_.stop();
        std::this_thread::yield();
    }
    thread_.join();
}

bool LocalHttpServer::start()
{
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return false;
    // The socket listens from here on, so requests may be sent before the thread runs.
    thread_ = std::thread([this] {
        server_.listen_after_bind();
        finished_ = true;
    });
    return true;
}

std::string LocalHttpServer::url(const std::string& path) const
{
    return localUrl(port_, path);
}

RefusingPort::RefusingPort() : fd_(bindFreePort(port_)) {}

RefusingPort::~RefusingPort()
{
    if (fd_ >= 0) ::close(fd_);
}

std::string RefusingPort::url(const std::string& path) const
{
    return localUrl(port_, path);
}

SilentServer::SilentServer() : fd_(bindFreePort(port_))
{
    if (fd_ >= 0) ::listen(fd_, 16);
}

SilentServer::~SilentServer()
{
    if (fd_ >= 0) ::close(fd_);
}

std::string SilentServer::url(const std::string& path) const
{
    return localUrl(port_, path);
}

}  // namespace enginetest
