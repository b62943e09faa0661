#include "HttpServer.h"

#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>

#include <cctype>
#include <list>
#include <memory>
#include <optional>
#include <random>

#include "ServiceLog.h"

namespace asio = boost::asio;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

constexpr const char* kBusy =
    "HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json\r\nContent-Length: 27\r\n"
    "Connection: close\r\nRetry-After: 1\r\n\r\n{\"error\":\"too many clients\"}";

bool validRequestId(const std::string& id)
{
    if (id.empty() || id.size() > 64) return false;
    for (unsigned char c : id) {
        if (!std::isalnum(c) && c != '-' && c != '_' && c != '.') return false;
    }
    return true;
}

}  // namespace

// One client connection: waits for a request (idle deadline), reads its header (header
// deadline, size and field bounds) and body (body deadline, size bound), has it answered
// and writes the reply (write deadline), then waits again or closes.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(tcp::socket socket, HttpServer& server, std::string address)
        : socket_(std::move(socket)),
          timer_(socket_.get_executor()),
          buffer_(server.limits_.maxHeaderBytes + server.limits_.maxBody + 1024),
          server_(server),
          address_(std::move(address))
    {
    }
    ~HttpSession()
    {
        leaveWaiting();
        server_.release(address_, evicted_);
    }

    void start() { waitForRequest(); }

    // Closes a connection that holds no request (the server needs its place).
    void evict()
    {
        evicted_ = true;
        close();
    }

private:
    void arm(std::chrono::milliseconds after)
    {
        timer_.expires_after(after);
        timer_.async_wait([self = shared_from_this()](boost::system::error_code ec) {
            if (!ec) self->close();
        });
    }

    // While no whole request has come, the connection is one the server may evict, the
    // longest waiting first.
    void enterWaiting()
    {
        if (waiting_) return;
        waitingAt_ = server_.waiting_.insert(server_.waiting_.end(), this);
        waiting_ = true;
    }

    void leaveWaiting()
    {
        if (!waiting_) return;
        server_.waiting_.erase(waitingAt_);
        waiting_ = false;
    }

    void close()
    {
        leaveWaiting();
        boost::system::error_code ignored;
        timer_.cancel();
        socket_.shutdown(tcp::socket::shutdown_both, ignored);
        socket_.close(ignored);
    }

    void waitForRequest()
    {
        enterWaiting();
        if (buffer_.size() > 0) return readHeader();
        arm(server_.limits_.idleTimeout);
        socket_.async_wait(tcp::socket::wait_read, [self = shared_from_this()](boost::system::error_code ec) {
            if (ec) return self->close();
            self->readHeader();
        });
    }

    void readHeader()
    {
        enterWaiting();
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(server_.limits_.maxHeaderBytes));
        parser_->body_limit(server_.limits_.maxBody);
        arm(server_.limits_.headerTimeout);
        http::async_read_header(socket_, buffer_, *parser_,
                                [self = shared_from_this()](boost::system::error_code ec, size_t) {
                                    self->onHeader(ec);
                                });
    }

    void onHeader(boost::system::error_code ec)
    {
        leaveWaiting();
        started_ = Clock::now();
        if (ec == http::error::header_limit || ec == http::error::buffer_overflow) {
            return refuse(431, "the header is too big");
        }
        // A Content-Length over the bound is refused from the header alone.
        if (ec == http::error::body_limit) return refuse(413, "the body is too big");
        if (ec) return close();
        const auto& header = parser_->get();
        if (static_cast<size_t>(std::distance(header.begin(), header.end())) > server_.limits_.maxHeaderFields) {
            return refuse(431, "too many header fields");
        }
        if (parser_->is_done()) return dispatch();
        arm(server_.limits_.bodyTimeout);
        // A client that asks first (curl does for a body over 1 KiB) waits for the go-ahead
        // before it sends the body; the body's deadline covers that wait too.
        if (boost::beast::iequals(header[http::field::expect], "100-continue") && buffer_.size() == 0) {
            static const char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
            return asio::async_write(socket_, asio::buffer(kContinue, sizeof kContinue - 1),
                                     [self = shared_from_this()](boost::system::error_code e, size_t) {
                                         if (e) return self->close();
                                         self->readBody();
                                     });
        }
        readBody();
    }

    void readBody()
    {
        http::async_read(socket_, buffer_, *parser_, [self = shared_from_this()](boost::system::error_code e, size_t) {
            self->onBody(e);
        });
    }

    void onBody(boost::system::error_code ec)
    {
        if (ec == http::error::body_limit || ec == http::error::buffer_overflow) {
            return refuse(413, "the body is too big");
        }
        if (ec) return close();
        dispatch();
    }

    HttpRequest request()
    {
        auto& message = parser_->get();
        HttpRequest r;
        r.method = std::string(message.method_string());
        const std::string target(message.target());
        const size_t question = target.find('?');
        r.path = target.substr(0, question);
        if (question != std::string::npos) r.query = target.substr(question + 1);
        for (const auto& field : message) {
            std::string name(field.name_string());
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            r.headers.emplace_back(std::move(name), std::string(field.value()));
        }
        r.body = std::move(message.body());
        r.peer = address_;
        return r;
    }

    void dispatch()
    {
        timer_.cancel();
        ++server_.busy_;
        keepAlive_ = parser_->get().keep_alive();
        HttpRequest r = request();
        const std::string given = r.header("x-request-id");
        requestId_ = validRequestId(given) ? given : server_.nextRequestId();
        method_ = r.method;
        path_ = r.path;
        if (!server_.blocking_(r)) return write(server_.handler_(r));
        asio::post(server_.workers_, [self = shared_from_this(), r = std::move(r)]() mutable {
            HttpReply reply = self->server_.handler_(r);
            asio::post(self->socket_.get_executor(),
                       [self, reply = std::move(reply)]() mutable { self->write(std::move(reply)); });
        });
    }

    void refuse(int status, const char* why)
    {
        ++server_.busy_;
        keepAlive_ = false;
        requestId_ = server_.nextRequestId();
        if (parser_ && parser_->is_header_done()) {
            method_ = std::string(parser_->get().method_string());
            path_ = std::string(parser_->get().target().substr(0, parser_->get().target().find('?')));
        }
        if (started_ == Clock::time_point()) started_ = Clock::now();
        write({status, "application/json", "{\"error\":\"" + std::string(why) + "\"}"});
    }

    void write(HttpReply reply)
    {
        status_ = reply.status;
        response_ = {};
        response_.version(11);
        response_.result(static_cast<unsigned>(reply.status));
        response_.set(http::field::content_type, reply.contentType);
        response_.set("X-Request-Id", requestId_);
        response_.body() = std::move(reply.body);
        response_.keep_alive(keepAlive_);
        response_.prepare_payload();
        arm(server_.limits_.writeTimeout);
        http::async_write(socket_, response_, [self = shared_from_this()](boost::system::error_code ec, size_t) {
            self->onWritten(ec);
        });
    }

    void onWritten(boost::system::error_code ec)
    {
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started_).count();
        ServiceLog::request(requestId_, method_, path_, status_, address_, ms);
        started_ = Clock::time_point();
        server_.finished();
        if (server_.stopping_) keepAlive_ = false;
        if (ec) return close();
        if (!keepAlive_) return linger();
        waitForRequest();
    }

    // Closing with unread data would reset the connection, and a reset can drop the reply
    // the client has not read yet (a 413 sent before the body): stop sending, read and drop
    // what still comes for a short bounded time and amount, then close.
    void linger()
    {
        boost::system::error_code ignored;
        socket_.shutdown(tcp::socket::shutdown_send, ignored);
        arm(kLingerTime);
        drain();
    }

    void drain()
    {
        // Every read runs on the connections' one thread and its bytes are dropped, so one
        // buffer serves every connection.
        static char sink[4096];
        socket_.async_read_some(asio::buffer(sink), [self = shared_from_this()](boost::system::error_code ec,
                                                                                size_t got) {
            self->drained_ += got;
            if (ec || self->drained_ > kLingerBytes) return self->close();
            self->drain();
        });
    }

    static constexpr std::chrono::milliseconds kLingerTime{1000};
    static constexpr size_t kLingerBytes = 256 * 1024;
    size_t drained_ = 0;
    bool waiting_ = false;
    bool evicted_ = false;
    std::list<HttpSession*>::iterator waitingAt_;

    tcp::socket socket_;
    asio::steady_timer timer_;
    boost::beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    http::response<http::string_body> response_;
    HttpServer& server_;
    std::string address_;
    std::string requestId_;
    std::string method_;
    std::string path_;
    int status_ = 0;
    bool keepAlive_ = true;
    Clock::time_point started_;
};

HttpServer::HttpServer(ServerLimits limits, Handler handler, Blocking blocking, int workers)
    : limits_(limits),
      handler_(std::move(handler)),
      blocking_(std::move(blocking)),
      workers_(static_cast<size_t>(workers < 1 ? 1 : workers))
{
    std::random_device random;
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%08x", random());
    instance_ = prefix;
}

HttpServer::~HttpServer()
{
    workers_.stop();
    workers_.join();
}

bool HttpServer::listen(const std::string& host, int port, std::string& error)
{
    boost::system::error_code ec;
    const auto address = asio::ip::make_address(host, ec);
    if (ec) {
        error = "bad address " + host;
        return false;
    }
    const tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
    acceptor_.open(endpoint.protocol(), ec);
    if (!ec) acceptor_.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) acceptor_.bind(endpoint, ec);
    if (!ec) acceptor_.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    port_ = acceptor_.local_endpoint().port();
    accept();
    return true;
}

void HttpServer::run() { io_.run(); }

void HttpServer::stop()
{
    // Taking no new connections, the server ends once every request it holds is answered
    // (a post in the database's hands included), or after a bounded wait.
    asio::post(io_, [this] {
        stopping_ = true;
        boost::system::error_code ignored;
        acceptor_.close(ignored);
        acceptPause_.expires_after(kDrainTime);
        acceptPause_.async_wait([this](boost::system::error_code) { io_.stop(); });
        if (busy_ == 0) io_.stop();
    });
}

void HttpServer::finished()
{
    if (--busy_ == 0 && stopping_) io_.stop();
}

std::string HttpServer::nextRequestId() { return instance_ + "-" + std::to_string(++requests_); }

bool HttpServer::admit(const std::string& address)
{
    std::lock_guard<std::mutex> lock(countsMutex_);
    int& mine = perAddress_[address];
    if (limits_.maxPerAddress > 0 && mine >= limits_.maxPerAddress) {
        if (mine == 0) perAddress_.erase(address);
        return false;
    }
    if (connections_ - evicting_ >= limits_.maxConnections) {
        // Full: the connection that has waited longest without a whole request makes room,
        // so idle or slow clients cannot keep a new one out. Its place is freed once its
        // handlers end; until then it counts as leaving.
        if (waiting_.empty()) {
            if (mine == 0) perAddress_.erase(address);
            return false;
        }
        HttpSession* oldest = waiting_.front();
        ++evicting_;
        oldest->evict();
    }
    ++connections_;
    ++mine;
    return true;
}

void HttpServer::release(const std::string& address, bool evicted)
{
    std::lock_guard<std::mutex> lock(countsMutex_);
    --connections_;
    if (evicted) --evicting_;
    auto it = perAddress_.find(address);
    if (it != perAddress_.end() && --it->second <= 0) perAddress_.erase(it);
}

void HttpServer::refuse(tcp::socket& socket, const char* reply)
{
    // A best-effort answer that never waits: the socket is new, its buffer empty.
    boost::system::error_code ignored;
    socket.non_blocking(true, ignored);
    socket.write_some(asio::buffer(reply, std::strlen(reply)), ignored);
    socket.shutdown(tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
}

void HttpServer::accept()
{
    acceptor_.async_accept([this](boost::system::error_code ec, tcp::socket socket) {
        if (ec == asio::error::operation_aborted || stopping_) return;
        if (ec) {
            // Out of descriptors: pause the accepting instead of spinning on the error; the
            // clients already in keep being served and free some.
            ServiceLog::error("accept: " + ec.message());
            acceptPause_.expires_after(std::chrono::milliseconds(50));
            acceptPause_.async_wait([this](boost::system::error_code e) {
                if (!e) accept();
            });
            return;
        }
        boost::system::error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);
        const std::string address = socket.remote_endpoint(ignored).address().to_string();
        if (admit(address)) {
            std::make_shared<HttpSession>(std::move(socket), *this, address)->start();
        } else {
            refuse(socket, kBusy);
        }
        accept();
    });
}
