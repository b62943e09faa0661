// Helpers of the online tests: stepping frames until the HTTP replies have been handled,
// and a canned HTTP server on 127.0.0.1 (a real one, at a free port) for replies the
// reference service never gives: broken lists, pictures, slow answers, refusals; it keeps
// the header lines each request brought. Header-only.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/network/HttpClient.h"
#include "support/EngineFixture.h"

namespace testing_support {

// Every wait of the online tests ends within this, so a failing test fails in seconds
// (a reply from 127.0.0.1 takes milliseconds).
inline constexpr std::chrono::milliseconds kReplyWait{5000};

// Steps frames, waiting (bounded) for the HTTP client between them, until `done` holds or
// kReplyWait has passed.
inline bool pumpUntil(EngineHarness& harness, const std::function<bool()>& done, int maxFrames = 300)
{
    const auto deadline = std::chrono::steady_clock::now() + kReplyWait;
    for (int i = 0; i < maxFrames && !done() && std::chrono::steady_clock::now() < deadline; ++i) {
        engine::network::HttpClient::getInstance()->waitForIdle(100);
        harness.step();
    }
    return done();
}

// Steps until every request sent so far has been answered and handled; a client still
// busy after kReplyWait fails the test.
inline bool pumpReplies(EngineHarness& harness)
{
    if (!engine::network::HttpClient::getInstance()->waitForIdle(static_cast<long>(kReplyWait.count()))) {
        ADD_FAILURE() << "the HTTP client is still busy after " << kReplyWait.count() << " ms";
        return false;
    }
    harness.step();
    harness.step();
    return true;
}

class CannedServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::string type = "application/json";
    };

    CannedServer()
    {
        const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
            std::unique_lock<std::mutex> lock(mutex_);
            ++hits_[request.path];
            headers_[request.path].push_back(request.headers);
            if (request.path == blocked_) {
                // Held until release(), at most kReplyWait, so a failing test cannot hang the stop.
                changed_.notify_all();
                changed_.wait_for(lock, kReplyWait, [this] { return blocked_.empty(); });
            }
            auto it = replies_.find(request.path);
            if (it == replies_.end()) {
                response.status = 404;
                return;
            }
            response.status = it->second.status;
            response.set_content(it->second.body, it->second.type.c_str());
        };
        server_.Get(".*", handler);
        server_.Post(".*", handler);
        // One request per connection: no kept-alive connection holds up the stop.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ > 0) thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~CannedServer()
    {
        release();
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    CannedServer(const CannedServer&) = delete;
    CannedServer& operator=(const CannedServer&) = delete;

    bool running() const { return port_ > 0; }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    void set(const std::string& path, Reply reply)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        replies_[path] = std::move(reply);
    }
    // Requests to `path` wait until release().
    void block(const std::string& path)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        blocked_ = path;
    }
    void release()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        blocked_.clear();
        changed_.notify_all();
    }
    // Waits (at most kReplyWait) until a request to the blocked path has arrived.
    bool waitUntilBlockedRequest()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, kReplyWait, [this] { return hits_[blocked_] > 0; });
    }
    int hits(const std::string& path)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return hits_[path];
    }

    // The value of header `name` in each request to `path`, in arrival order ("" where a
    // request had none).
    std::vector<std::string> headerValues(const std::string& path, const std::string& name)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<std::string> values;
        for (const httplib::Headers& headers : headers_[path]) {
            auto it = headers.find(name);
            values.push_back(it == headers.end() ? std::string() : it->second);
        }
        return values;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string blocked_;
    std::map<std::string, Reply> replies_;
    std::map<std::string, int> hits_;
    std::map<std::string, std::vector<httplib::Headers>> headers_;
    int port_ = -1;
};

}  // namespace testing_support
