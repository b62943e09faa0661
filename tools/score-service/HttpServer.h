// HttpServer: an event-driven HTTP/1.1 server (Boost.Beast over Asio) that idle, slow or
// flooding clients cannot stop. One thread runs every connection's reads and writes;
// requests that reach the database run on a small worker pool, so a slow database never
// holds up the other clients. Every phase of a connection has a deadline (the header, the
// body, the wait for the next request on a kept-alive connection, the reply's write); the
// header's size and field count, the body's size (counted as it arrives, chunked or not),
// the connections in all and per client address are bounded; when all are in use, the one
// that has waited longest without a whole request gives its place to the new one. Replies go in one send with
// TCP_NODELAY set.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>

#include <atomic>
#include <chrono>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <string>

#include "HttpMessage.h"

struct ServerLimits {
    size_t maxHeaderBytes = 8192;
    size_t maxHeaderFields = 64;
    size_t maxBody = 4096;
    std::chrono::milliseconds headerTimeout{10000};
    std::chrono::milliseconds bodyTimeout{10000};
    std::chrono::milliseconds idleTimeout{30000};
    std::chrono::milliseconds writeTimeout{10000};
    int maxConnections = 4096;
    int maxPerAddress = 256;
};

class HttpSession;

class HttpServer {
public:
    using Handler = std::function<HttpReply(const HttpRequest&)>;
    // True when the request's handler may block (it reaches the database): it then runs
    // on the worker pool instead of the connections' thread.
    using Blocking = std::function<bool(const HttpRequest&)>;

    HttpServer(ServerLimits limits, Handler handler, Blocking blocking, int workers);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds and listens; port 0 picks a free one (see port()). False with `error` set.
    bool listen(const std::string& host, int port, std::string& error);
    int port() const { return port_; }
    // Serves until stop() (which any thread may call): the requests already read are
    // answered first, for at most kDrainTime.
    void run();
    void stop();

    static constexpr std::chrono::milliseconds kDrainTime{5000};

private:
    friend class HttpSession;
    void accept();
    void refuse(boost::asio::ip::tcp::socket& socket, const char* reply);
    bool admit(const std::string& address);
    void release(const std::string& address, bool evicted);
    std::string nextRequestId();
    // A request read earlier has been answered (on the connections' thread).
    void finished();

    ServerLimits limits_;
    Handler handler_;
    Blocking blocking_;
    std::mutex countsMutex_;
    int connections_ = 0;
    std::map<std::string, int> perAddress_;
    int evicting_ = 0;  // connections closed to make room, not yet gone
    std::list<HttpSession*> waiting_;  // without a whole request, longest first; the connections' thread only
    std::string instance_;
    std::atomic<unsigned long> requests_{0};
    int port_ = 0;
    int busy_ = 0;  // requests read and not yet answered; the connections' thread only
    bool stopping_ = false;  // the connections' thread only
    boost::asio::io_context io_{1};
    boost::asio::ip::tcp::acceptor acceptor_{io_};
    boost::asio::steady_timer acceptPause_{io_};
    boost::asio::thread_pool workers_;
};
