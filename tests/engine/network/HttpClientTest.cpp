/*
 * Drives HttpClient against real loopback sockets and checks what reaches a reply callback:
 * status, body, headers, error text, thread and number of calls. A typical test registers server
 * handlers, starts the server, queues a request and then runs engine frames, because replies are
 * delivered only inside a frame. Transfers and handlers run on other threads, so Seen and Gate
 * carry a mutex, while Reply is filled on the thread that steps the frames. The client is a
 * singleton: a test that destroys it has to fetch client_ again before using it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "LocalHttpServer.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/scene/Director.h"
#include "support/EngineFixture.h"

namespace {

using engine::Director;
using engine::network::HttpClient;
using engine::network::HttpRequest;
using engine::network::HttpResponse;
using enginetest::LocalHttpServer;
using namespace std::chrono_literals;

// What a reply callback saw, copied out while the response was alive.
struct Reply {
    bool called = false;
    int calls = 0;
    bool succeed = false;
    // Starts at -1 because a transfer that gets no HTTP status reports 0, so a failed reply can be
    // told from one that never came.
    long code = -1;
    std::string body;
    std::string header;
    std::string error;
    std::string tag;
    void* userData = nullptr;
    HttpClient* client = nullptr;
    std::thread::id thread;
};

// What the server saw of one request.
struct Seen {
    std::mutex mutex;
    std::string method;
    std::string body;
    httplib::Headers headers;

    // Called from handlers on a server thread; keeps only the latest request.
    void record(const httplib::Request& request)
    {
        std::lock_guard<std::mutex> lock(mutex);
        method = request.method;
        body = request.body;
        headers = request.headers;
    }
    // A missing header and an empty one both give an empty string. With repeated headers only one
    // value is returned.
    std::string header(const std::string& name)
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
};

// Lets a handler block until the test opens it, with a ceiling so a failing test cannot
// hang the server's shutdown.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false;
    bool open = false;

    // Called from a server handler. Setting entered before blocking tells the test that the
    // request has arrived; the handler then stays here until release() or the ten-second ceiling,
    // whichever comes first, and goes on to answer.
    void enterAndWait()
    {
        std::unique_lock<std::mutex> lock(mutex);
        entered = true;
        changed.notify_all();
        // The predicate covers both a spurious wake-up and a release() that came before this wait
        // began. Waiting gives up the mutex, so release() can take it.
        changed.wait_for(lock, 10s, [this] { return open; });
    }
    // False means that no handler reached the gate within ten seconds. It does not matter which
    // side comes first, since entered stays true once set.
    bool waitEntered()
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, 10s, [this] { return entered; });
    }
    // Opens the gate for good: nothing sets open back to false, so later handlers would pass
    // without waiting.
    void release()
    {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
        changed.notify_all();
    }
};

// Splits a round trip into makeRequest() for building, send() for queueing and pumpUntil() for
// running frames until the reply is in. Tests that need headers, data or user data call
// makeRequest() and set those before sending.
class HttpClientTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        client_ = HttpClient::getInstance();
    }

    // A request whose callback records into `reply`. The caller owns the reference.
    static HttpRequest* makeRequest(HttpRequest::Type type, const std::string& url,
                                    std::shared_ptr<Reply> reply, const std::string& tag = "t")
    {
        // A new request starts with one reference, which goes to the caller, who has to end it
        // with release().
        auto* request = new HttpRequest();
        request->setRequestType(type);
        request->setUrl(url);
        request->setTag(tag);
        // The lambda holds its own share of reply, so the record stays valid even if the test has
        // returned before the callback runs. Tag and user data are read through the response's
        // request, to show that a reply carries the request it belongs to.
        request->setResponseCallback([reply](HttpClient* client, HttpResponse* response) {
            reply->called = true;
            ++reply->calls;
            reply->client = client;
            reply->thread = std::this_thread::get_id();
            reply->succeed = response->isSucceed();
            reply->code = response->getResponseCode();
            const std::vector<char>* body = response->getResponseData();
            // The vector is reached through the response, so its bytes are copied out here; the
            // range form keeps any zero bytes.
            reply->body.assign(body->begin(), body->end());
            const std::vector<char>* header = response->getResponseHeader();
            reply->header.assign(header->begin(), header->end());
            reply->error = response->getErrorBuffer();
            reply->tag = response->getHttpRequest()->getTag();
            reply->userData = response->getHttpRequest()->getUserData();
        });
        return request;
    }

    // Queues the request and drops the local reference, as callers in the game do.
    std::shared_ptr<Reply> send(HttpRequest::Type type, const std::string& url)
    {
        auto reply = std::make_shared<Reply>();
        HttpRequest* request = makeRequest(type, url, reply);
        client_->send(request);
        // The client keeps a reference of its own while it holds the request, so dropping this one
        // does not end it.
        request->release();
        return reply;
    }

    // Runs frames until `done` holds or ten seconds pass. Between frames it blocks on the
    // client's transfer threads instead of spinning.
    bool pumpUntil(const std::function<bool()>& done)
    {
        // Uses steady_clock because a change of the wall clock must not stretch or cut the ten
        // seconds.
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < deadline) {
            // The frame comes before the check, so a reply that is ready is delivered on the first
            // pass, and even a condition that already holds costs one frame.
            engine().step();
            if (done()) return true;
            // The bound is short because only a return to step() lets a finished reply be
            // delivered while other transfers are still running.
            client_->waitForIdle(10);
        }
        return false;
    }

    bool pumpUntilCalled(const std::shared_ptr<Reply>& reply)
    {
        return pumpUntil([&] { return reply->called; });
    }

    // Not owned: it points at the singleton and is stale after destroyInstance() until it is
    // fetched again.
    HttpClient* client_ = nullptr;
};

TEST_F(HttpClientTest, GetSendsHeaderLinesAndReturnsBodyAndHeaders)
{
    LocalHttpServer local;
    Seen seen;
    local.server().Get("/hello", [&](const httplib::Request& request, httplib::Response& response) {
        seen.record(request);
        response.set_header("X-Reply", "yes");
        response.set_content("xin chào", "text/plain");
    });
    ASSERT_TRUE(local.start());

    auto reply = std::make_shared<Reply>();
    // Only the address matters: it goes in as user data and has to come back unchanged.
    int marker = 0;
    HttpRequest* request = makeRequest(HttpRequest::Type::GET, local.url("/hello"), reply, "greet");
    // One line has a space after the colon and the others have none; the server must see the bare
    // value either way, such as secret for "pass: secret".
    request->setHeaders({"Accept:application/json", "user:ann", "pass: secret"});
    request->setUserData(&marker);
    client_->send(request);
    request->release();

    ASSERT_TRUE(pumpUntilCalled(reply));
    EXPECT_TRUE(reply->succeed);
    EXPECT_EQ(reply->code, 200);
    EXPECT_EQ(reply->body, "xin chào");
    EXPECT_STREQ(reply->error.c_str(), "");
    EXPECT_NE(reply->header.find("X-Reply: yes"), std::string::npos);
    EXPECT_EQ(reply->tag, "greet");
    EXPECT_EQ(reply->userData, &marker);
    EXPECT_EQ(reply->client, client_);
    EXPECT_EQ(seen.method, "GET");
    EXPECT_EQ(seen.header("Accept"), "application/json");
    EXPECT_EQ(seen.header("user"), "ann");
    EXPECT_EQ(seen.header("pass"), "secret");
}

TEST_F(HttpClientTest, BodyMethodsDeliverTheBodyAndHeaders)
{
    struct Case {
        HttpRequest::Type type;
        const char* method;
    };
    const Case cases[] = {
        {HttpRequest::Type::POST, "POST"},
        {HttpRequest::Type::PUT, "PUT"},
        {HttpRequest::Type::DELETE, "DELETE"},
    };
    LocalHttpServer local;
    Seen seen;
    // One handler serves all three methods, so the recorded method is what proves which verb went
    // out.
    auto handler = [&](const httplib::Request& request, httplib::Response& response) {
        seen.record(request);
        response.set_content("{\"ok\":true}", "application/json");
    };
    local.server().Post("/api/post_score", handler);
    local.server().Put("/api/post_score", handler);
    local.server().Delete("/api/post_score", handler);
    ASSERT_TRUE(local.start());

    // Larger than the size at which libcurl would otherwise wait for "100 Continue".
    const std::string body = "{\"avatarLink\":\"x\",\"gameCode\":\"g\",\"score\":\"42\",\"username\":\"" +
                             std::string(2000, 'a') + "\"}";
    // The cases run one after another, each waiting for its reply, because they share one Seen
    // that the next request overwrites.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        auto reply = std::make_shared<Reply>();
        HttpRequest* request = makeRequest(c.type, local.url("/api/post_score"), reply);
        request->setHeaders({"Accept:application/json", "Content-Type:application/json"});
        request->setRequestData(body.data(), body.size());
        client_->send(request);
        request->release();

        ASSERT_TRUE(pumpUntilCalled(reply));
        EXPECT_TRUE(reply->succeed) << reply->error;
        EXPECT_EQ(reply->body, "{\"ok\":true}");
        EXPECT_EQ(seen.method, c.method);
        EXPECT_EQ(seen.body, body);
        EXPECT_EQ(seen.header("Content-Type"), "application/json");
        // An empty result means the header was absent: the body went out without asking the server
        // for consent first.
        EXPECT_EQ(seen.header("Expect"), "");
    }
}

// Success means the exchange completed with a 2xx code; other codes are failed replies
// that still carry their code and body, so callers never take an error page for data.
TEST_F(HttpClientTest, SuccessMeansA2xxStatus)
{
    struct Case {
        int status;
        bool succeed;
    };
    // The 301 is sent without a Location header, so there is nothing to follow and the code itself
    // arrives as a failed reply.
    const Case cases[] = {{200, true}, {204, true}, {301, false}, {404, false}, {500, false}};
    LocalHttpServer local;
    local.server().Get(R"(/status/(\d+))", [](const httplib::Request& request,
                                              httplib::Response& response) {
        response.status = std::stoi(request.matches[1]);
        // A 204 reply has no body by the HTTP rules, so that case expects success with an empty
        // body.
        if (response.status != 204) response.set_content("page", "text/plain");
    });
    ASSERT_TRUE(local.start());

    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        auto reply = send(HttpRequest::Type::GET, local.url("/status/" + std::to_string(c.status)));
        ASSERT_TRUE(pumpUntilCalled(reply));
        EXPECT_EQ(reply->succeed, c.succeed);
        EXPECT_EQ(reply->code, c.status);
        EXPECT_EQ(reply->body, c.status == 204 ? "" : "page");
        // Error text is present exactly when the reply failed, also for an exchange that completed
        // with a status such as 404.
        EXPECT_EQ(reply->error.empty(), c.succeed) << reply->error;
    }
}

TEST_F(HttpClientTest, RedirectsAreFollowedWithinTheWebSchemes)
{
    LocalHttpServer local;
    local.server().Get("/old", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("/new");
    });
    local.server().Get("/new", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("moved here", "text/plain");
    });
    local.server().Get("/to-file", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("file:///etc/hosts");
    });
    ASSERT_TRUE(local.start());

    auto moved = send(HttpRequest::Type::GET, local.url("/old"));
    auto toFile = send(HttpRequest::Type::GET, local.url("/to-file"));
    ASSERT_TRUE(pumpUntil([&] { return moved->called && toFile->called; }));
    EXPECT_TRUE(moved->succeed);
    EXPECT_EQ(moved->body, "moved here");
    EXPECT_FALSE(toFile->succeed);
    // The hosts file usually names localhost, so that word in the body would show that the
    // redirect was followed to the disk.
    EXPECT_EQ(toFile->body.find("localhost"), std::string::npos);
}

TEST_F(HttpClientTest, RefusedConnectionIsAFailedReplyAndALogLine)
{
    // Holding the port bound keeps other processes from answering on it during the test.
    enginetest::RefusingPort closed;
    auto reply = std::make_shared<Reply>();
    HttpRequest* request = makeRequest(HttpRequest::Type::POST, closed.url("/api/post_score"),
                                       reply, "postScore");
    client_->send(request);
    request->release();

    ASSERT_TRUE(pumpUntilCalled(reply));
    EXPECT_FALSE(reply->succeed);
    EXPECT_EQ(reply->code, 0);
    EXPECT_NE(reply->error.find("connect"), std::string::npos) << reply->error;
    // Failures are delivered like successes: the callback runs on the thread that steps the
    // frames.
    EXPECT_EQ(reply->thread, std::this_thread::get_id());
    EXPECT_TRUE(engine().logContains("\"postScore\" failed"));
}

TEST_F(HttpClientTest, UnusableAddressesFailWithoutATransfer)
{
    // The list mixes missing and malformed addresses, schemes other than HTTP, a URL without a
    // host, an unclosed IPv6 bracket and a port above 65535. Each must still produce a reply, or a
    // caller would wait for its callback forever.
    const char* urls[] = {"",
                          "not a url",
                          "ftp://127.0.0.1/file",
                          "file:///etc/hosts",
                          "gopher://127.0.0.1/",
                          "http://",
                          "http://[::1",
                          "http://127.0.0.1:99999/"};
    std::vector<std::shared_ptr<Reply>> replies;
    for (const char* url : urls) replies.push_back(send(HttpRequest::Type::GET, url));
    // Null requests have no callback to report to; they only have to leave the client able to
    // serve the others.
    client_->send(nullptr);
    client_->sendImmediate(nullptr);

    ASSERT_TRUE(pumpUntil([&] {
        for (auto& reply : replies) {
            if (!reply->called) return false;
        }
        return true;
    }));
    // replies was filled in the order of urls, so one index names both.
    for (size_t i = 0; i < replies.size(); ++i) {
        SCOPED_TRACE(urls[i]);
        EXPECT_FALSE(replies[i]->succeed);
        EXPECT_FALSE(replies[i]->error.empty());
        EXPECT_TRUE(replies[i]->body.empty());
    }
}

TEST_F(HttpClientTest, ReplyCallbackRunsOnTheMainThreadDuringAFrame)
{
    LocalHttpServer local;
    local.server().Get("/utc/now", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("1700000000", "text/plain");
    });
    ASSERT_TRUE(local.start());

    // The server matches on the path alone, so the query still reaches the /utc/now handler; %25
    // is an escaped percent sign.
    auto queued = send(HttpRequest::Type::GET, local.url("/utc/now?format=%25s"));
    auto immediate = std::make_shared<Reply>();
    HttpRequest* request = makeRequest(HttpRequest::Type::GET, local.url("/utc/now"), immediate);
    client_->sendImmediate(request);
    request->release();

    // Both transfers finish on their threads, but nothing is delivered until a frame runs.
    ASSERT_TRUE(client_->waitForIdle(10000));
    EXPECT_FALSE(queued->called);
    EXPECT_FALSE(immediate->called);

    // One frame is enough for both, whichever way they were sent, since both transfers are already
    // finished.
    engine().step();
    ASSERT_TRUE(queued->called);
    ASSERT_TRUE(immediate->called);
    EXPECT_EQ(queued->thread, std::this_thread::get_id());
    EXPECT_EQ(immediate->thread, std::this_thread::get_id());
    EXPECT_EQ(queued->body, "1700000000");
    EXPECT_EQ(immediate->body, "1700000000");

    // Another frame must not deliver the same replies again.
    engine().step();
    EXPECT_EQ(queued->calls, 1);
    EXPECT_EQ(immediate->calls, 1);
}

TEST_F(HttpClientTest, CookieSetByOneReplyIsSentWithTheNextAndKeptInTheStore)
{
    LocalHttpServer local;
    local.server().Get("/login", [](const httplib::Request&, httplib::Response& response) {
        response.set_header("Set-Cookie", "session=abc123; Path=/");
        response.set_content("in", "text/plain");
    });
    local.server().Get("/whoami", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(request.get_header_value("Cookie"), "text/plain");
    });
    ASSERT_TRUE(local.start());

    // Null selects the default file, cookies.txt under the writable path.
    client_->enableCookies(nullptr);
    EXPECT_EQ(client_->getCookieFilename(), engine().writablePath() + "cookies.txt");
    // Both are queued without waiting. The second relies on the queue handling requests one after
    // another, so the cookie from /login is in place before /whoami goes out.
    auto login = send(HttpRequest::Type::GET, local.url("/login"));
    auto whoami = send(HttpRequest::Type::GET, local.url("/whoami"));
    ASSERT_TRUE(pumpUntil([&] { return login->called && whoami->called; }));
    EXPECT_EQ(whoami->body, "session=abc123");

    // Read while the client is still alive, so the cookie has to be on disk once the replies are
    // in, not just after shutdown. The cookie file separates name and value with a tab.
    std::ifstream file(engine().writablePath() + "cookies.txt");
    std::stringstream stored;
    stored << file.rdbuf();
    EXPECT_NE(stored.str().find("session\tabc123"), std::string::npos) << stored.str();

    // A new client without cookies sends none; turning them on reads the stored one back.
    HttpClient::destroyInstance();
    client_ = HttpClient::getInstance();
    auto without = send(HttpRequest::Type::GET, local.url("/whoami"));
    ASSERT_TRUE(pumpUntilCalled(without));
    // /whoami echoes the Cookie header, so an empty body means that none was sent.
    EXPECT_EQ(without->body, "");
    client_->enableCookies(nullptr);
    auto restored = send(HttpRequest::Type::GET, local.url("/whoami"));
    ASSERT_TRUE(pumpUntilCalled(restored));
    EXPECT_EQ(restored->body, "session=abc123");
}

TEST_F(HttpClientTest, SilentServerTimesOut)
{
    enginetest::SilentServer silent;
    // The kernel completes the connection from the backlog, so the read limit of one second is
    // what ends this transfer, not the connect limit.
    client_->setTimeoutForRead(1);
    const auto start = std::chrono::steady_clock::now();
    auto reply = send(HttpRequest::Type::GET, silent.url("/utc/now"));
    ASSERT_TRUE(pumpUntilCalled(reply));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(reply->succeed);
    EXPECT_EQ(reply->code, 0);
    EXPECT_NE(reply->error.find("timed out"), std::string::npos) << reply->error;
    // The lower bound shows that the client waited for its limit, with 100 ms of slack; the upper
    // one leaves room for a slow machine.
    EXPECT_GE(elapsed, 900ms);
    EXPECT_LT(elapsed, 5s);
}

TEST_F(HttpClientTest, ReplyBodyOverTheLimitFails)
{
    struct Case {
        const char* path;
        bool succeed;
    };
    // With and without a declared length: the first is refused up front, the second is
    // cut off while it streams in.
    const Case cases[] = {{"/sized/1000", true}, {"/sized/1001", false},
                          {"/chunked/1000", true}, {"/chunked/5000", false}};
    LocalHttpServer local;
    local.server().Get(R"(/sized/(\d+))", [](const httplib::Request& request,
                                            httplib::Response& response) {
        response.set_content(std::string(std::stoul(request.matches[1]), 'x'), "text/plain");
    });
    local.server().Get(R"(/chunked/(\d+))", [](const httplib::Request& request,
                                              httplib::Response& response) {
        const size_t total = std::stoul(request.matches[1]);
        // Called repeatedly with the number of bytes sent so far. For 1000 the pieces are 300,
        // 300, 300 and 100; for 5000 the fourth piece brings the total to 1200, which passes the
        // limit.
        response.set_chunked_content_provider("text/plain", [total](size_t offset,
                                                                     httplib::DataSink& sink) {
            if (offset >= total) {
                sink.done();
                return true;
            }
            const std::string piece(std::min<size_t>(300, total - offset), 'x');
            return sink.write(piece.data(), piece.size());
        });
    });
    ASSERT_TRUE(local.start());
    client_->setMaxResponseSize(1000);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto reply = send(HttpRequest::Type::GET, local.url(c.path));
        ASSERT_TRUE(pumpUntilCalled(reply));
        EXPECT_EQ(reply->succeed, c.succeed) << reply->error;
        if (c.succeed) {
            EXPECT_EQ(reply->body.size(), 1000u);
        } else {
            // No partial data is handed over: bytes that arrived before the cut-off are not in the
            // reply.
            EXPECT_TRUE(reply->body.empty());
            EXPECT_NE(reply->error.find("larger than 1000 bytes"), std::string::npos)
                << reply->error;
        }
    }
}

TEST_F(HttpClientTest, ImmediateSendOvertakesAQueueBlockedBySlowRequest)
{
    LocalHttpServer local;
    Gate gate;
    local.server().Get("/slow", [&](const httplib::Request&, httplib::Response& response) {
        gate.enterAndWait();
        response.set_content("slow", "text/plain");
    });
    local.server().Get("/fast", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("fast", "text/plain");
    });
    ASSERT_TRUE(local.start());

    // Filled only by callbacks, which run on this thread inside a frame, so it needs no lock.
    std::vector<std::string> order;
    // Builds a callback that appends its name. The name is captured by value because the parameter
    // is gone when the callback runs, while order is shared by reference.
    auto track = [&order](const std::string& name) {
        return [&order, name](HttpClient*, HttpResponse*) { order.push_back(name); };
    };
    auto* slow = new HttpRequest();
    slow->setUrl(local.url("/slow"));
    slow->setResponseCallback(track("slow"));
    auto* queued = new HttpRequest();
    queued->setUrl(local.url("/fast"));
    queued->setResponseCallback(track("queued"));
    auto* immediate = new HttpRequest();
    immediate->setUrl(local.url("/fast"));
    immediate->setResponseCallback(track("immediate"));

    client_->send(slow);
    client_->send(queued);
    // The slow request has to be inside its handler before the immediate one is sent; otherwise
    // the immediate one could finish before the queue was blocked, and overtaking would not be
    // shown.
    ASSERT_TRUE(gate.waitEntered());
    client_->sendImmediate(immediate);
    ASSERT_TRUE(pumpUntil([&] { return !order.empty(); }));
    // The queued request asks for the fast page too, yet is not in the list: it waits its turn
    // behind the slow one.
    EXPECT_EQ(order, std::vector<std::string>{"immediate"});

    gate.release();
    ASSERT_TRUE(pumpUntil([&] { return order.size() == 3; }));
    EXPECT_EQ(order, (std::vector<std::string>{"immediate", "slow", "queued"}));
    slow->release();
    queued->release();
    immediate->release();
}

// Shutting down must not wait for a silent server nor call back into the game later; it
// releases every request it held. The director's reset shuts the client down too.
TEST_F(HttpClientTest, ShutdownAbortsTransfersAndReleasesRequests)
{
    enum class Shutdown { DestroyInstance, DirectorReset };
    for (Shutdown how : {Shutdown::DestroyInstance, Shutdown::DirectorReset}) {
        SCOPED_TRACE(how == Shutdown::DestroyInstance ? "destroyInstance" : "reset");
        enginetest::SilentServer silent;
        // Fetched on each pass, because the pass before shut the client down.
        client_ = HttpClient::getInstance();
        // Thirty seconds is far above the two-second bound below, so a shutdown that waited for a
        // timeout would be caught.
        client_->setTimeoutForConnect(30);
        client_->setTimeoutForRead(30);
        std::vector<std::shared_ptr<Reply>> replies;
        std::vector<HttpRequest*> requests;
        for (int i = 0; i < 3; ++i) {
            replies.push_back(std::make_shared<Reply>());
            requests.push_back(makeRequest(HttpRequest::Type::GET, silent.url("/"), replies.back()));
        }
        // Two requests go through the queue and one is sent directly, so the shutdown has to deal
        // with both ways of sending and with a request still waiting its turn.
        client_->send(requests[0]);
        client_->send(requests[1]);
        client_->sendImmediate(requests[2]);

        const auto start = std::chrono::steady_clock::now();
        if (how == Shutdown::DestroyInstance) {
            HttpClient::destroyInstance();
        } else {
            Director::getInstance()->reset();
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);

        // These frames would run any callback that was still pending after the shutdown.
        engine().step(3);
        for (size_t i = 0; i < requests.size(); ++i) {
            EXPECT_FALSE(replies[i]->called);
            // The one reference left is the test's own; a higher count would mean that the client
            // still held the request.
            EXPECT_EQ(requests[i]->getReferenceCount(), 1u);
            requests[i]->release();
        }
    }
    client_ = HttpClient::getInstance();
}

}  // namespace
