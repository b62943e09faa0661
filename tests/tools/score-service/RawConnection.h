// RawConnection: a TCP connection to 127.0.0.1 that sends exactly the bytes a test gives
// (half requests, chunked bodies, slow header lines) and reads what comes back, each wait
// bounded.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace testing_support {

// Wraps one blocking socket whose descriptor the object owns: the constructor connects, the
// destructor closes, and -1 stands for no connection. A failed connect isn't thrown but shows in
// open(), so a test can also use it to find out whether a port still accepts. Sending and reading
// are separate calls, which lets a test stop in the middle of a request. Both readers keep one
// deadline for the whole call, so bytes that trickle in don't extend it.
class RawConnection {
public:
    explicit RawConnection(int port)
    {
        // Close-on-exec keeps the socket out of programs the test starts later; an inherited copy
        // would hold the connection open after this object closed its own.
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd_ >= 0 && connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            close(fd_);
            fd_ = -1;
        }
    }
    ~RawConnection()
    {
        if (fd_ >= 0) close(fd_);
    }
    // The source gives up its descriptor, otherwise both destructors would close the same number.
    RawConnection(RawConnection&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool open() const { return fd_ >= 0; }
    int fd() const { return fd_; }

    // False when the peer no longer takes bytes (closed, reset).
    bool send(const std::string& bytes)
    {
        size_t sent = 0;
        // send may take only part of the bytes, so the loop goes on from where the last call
        // ended.
        while (fd_ >= 0 && sent < bytes.size()) {
            // MSG_NOSIGNAL turns a write to a closed peer into an error; by default SIGPIPE would
            // end the whole test program.
            const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<size_t>(n);
        }
        return fd_ >= 0;
    }

    // Reads until the peer closes or `timeoutMs` passes; what came.
    std::string readUntilClosed(int timeoutMs, bool* closed = nullptr)
    {
        std::string got;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                                    std::chrono::steady_clock::now());
            pollfd wait{fd_, POLLIN, 0};
            // poll gives 1 when there is something to read, 0 when the time is up and -1 on error;
            // the last two end the reading as "not closed".
            if (left.count() <= 0 || poll(&wait, 1, static_cast<int>(left.count())) != 1) break;
            char buffer[4096];
            const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
            // 0 is an orderly close and a negative value an error such as a reset; both count as
            // closed.
            if (n <= 0) {
                if (closed) *closed = true;
                return got;
            }
            got.append(buffer, static_cast<size_t>(n));
        }
        if (closed) *closed = false;
        return got;
    }

    // Reads one whole reply with a Content-Length (at most `timeoutMs`); empty on failure.
    std::string readReply(int timeoutMs)
    {
        std::string got;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            const size_t end = got.find("\r\n\r\n");
            if (end != std::string::npos) {
                const size_t at = got.find("Content-Length: ");
                // The name with its colon and space is 16 characters long. A reply without the
                // header is taken to end at its blank line.
                const size_t length = at == std::string::npos ? 0 : std::stoul(got.substr(at + 16));
                // With the blank line at offset 80 and a length of 11, the reply is whole at 80 +
                // 4 + 11 = 95 bytes.
                if (got.size() >= end + 4 + length) return got;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                                    std::chrono::steady_clock::now());
            pollfd wait{fd_, POLLIN, 0};
            // Unlike readUntilClosed, a reply cut short by time or by the peer is dropped, and
            // status() turns the empty string into 0.
            if (left.count() <= 0 || poll(&wait, 1, static_cast<int>(left.count())) != 1) return std::string();
            char buffer[4096];
            const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0) return std::string();
            got.append(buffer, static_cast<size_t>(n));
        }
    }

    // The status of a reply's first line, or 0.
    static int status(const std::string& reply)
    {
        // The prefix takes 9 characters and the code the next 3, hence at least 12: "HTTP/1.1 413
        // ..." gives 413.
        return reply.rfind("HTTP/1.1 ", 0) == 0 && reply.size() >= 12 ? std::stoi(reply.substr(9, 3)) : 0;
    }

private:
    int fd_ = -1;
};

}  // namespace testing_support
