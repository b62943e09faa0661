#include "engine/network/HttpClient.h"

#include <chrono>
#include <vector>

#include "engine/base/Log.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {
namespace network {
namespace {

HttpClient* s_instance = nullptr;
// Goes up by one per client, so a reply scheduled by client 1 is ignored once client 2 is current.
unsigned long s_nextClientId = 1;

constexpr const char* kDefaultCookieFile = "cookies.txt";

}  // namespace

HttpClient* HttpClient::getInstance()
{
    if (!s_instance) {
        s_instance = new HttpClient();
        // The director keeps its hooks across resets, so one registration serves every
        // later instance too.
        static const int purgeHook =
            Director::getInstance()->addPurgeHook([] { HttpClient::destroyInstance(); });
        (void)purgeHook;
    }
    return s_instance;
}

void HttpClient::destroyInstance()
{
    HttpClient* client = s_instance;
    s_instance = nullptr;
    delete client;
}

HttpClient::HttpClient() : id_(s_nextClientId++)
{
    // Started in the constructor body, when every member the loop uses already exists.
    worker_ = std::thread(&HttpClient::workerLoop, this);
}

HttpClient::~HttpClient()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    workAvailable_.notify_all();
    workerTransfer_->abort();
    for (ImmediateSend& immediate : immediates_) immediate.transfer->abort();
    worker_.join();
    for (ImmediateSend& immediate : immediates_) immediate.thread.join();

    // Every thread is gone: what is left is released here, on the main thread.
    for (HttpResponse* response : queue_) response->release();
    for (HttpResponse* response : dropped_) response->release();
    for (HttpResponse* response : posted_) response->release();
}

void HttpClient::send(HttpRequest* request)
{
    if (!request) {
        log("HttpClient: send() of a null request");
        return;
    }
    // The client owns this first reference until dispatchReply() or the destructor releases it.
    auto* response = new HttpResponse(request);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(response);
    }
    workAvailable_.notify_one();
}

void HttpClient::sendImmediate(HttpRequest* request)
{
    if (!request) {
        log("HttpClient: sendImmediate() of a null request");
        return;
    }
    joinFinishedImmediates();
    auto* response = new HttpResponse(request);
    immediates_.emplace_back();
    ImmediateSend& immediate = immediates_.back();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++transfersRunning_;
    }
    immediate.thread = std::thread([this, &immediate, response] {
        transferAndDeliver(*immediate.transfer, response);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            immediate.finished = true;
            --transfersRunning_;
        }
        idle_.notify_all();
    });
}

void HttpClient::workerLoop()
{
    for (;;) {
        HttpResponse* response = nullptr;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            workAvailable_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            response = queue_.front();
            queue_.pop_front();
            ++transfersRunning_;
        }
        transferAndDeliver(*workerTransfer_, response);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            --transfersRunning_;
        }
        idle_.notify_all();
    }
}

// Runs on a transfer thread. Touches no reference count: the response goes to posted_ or
// dropped_ and is released on the main thread.
void HttpClient::transferAndDeliver(HttpTransport& transfer, HttpResponse* response)
{
    const HttpTransferSettings settings = currentSettings();
    const bool completed = transfer.perform(*response->getHttpRequest(), *response, settings);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!completed || stopping_) {
            dropped_.push_back(response);
            return;
        }
        posted_.insert(response);
    }
    const unsigned long clientId = id_;
    Director::getInstance()->getScheduler()->performFunctionInMainThread(
        [response, clientId] { dispatchReply(response, clientId); });
}

void HttpClient::dispatchReply(HttpResponse* response, unsigned long clientId)
{
    HttpClient* client = s_instance;
    // A destroyed client released its posted replies already.
    if (!client || client->id_ != clientId) return;
    {
        std::lock_guard<std::mutex> lock(client->mutex_);
        // Erasing takes over the reference, so the destructor will not release it too if the
        // callback destroys the client.
        if (client->posted_.erase(response) == 0) return;
    }
    HttpRequest* request = response->getHttpRequest();
    if (!response->isSucceed()) {
        log("HttpClient: request \"%s\" failed (code %ld): %s", request->getTag().c_str(),
            response->getResponseCode(), response->getErrorBuffer());
    }
    if (request->getResponseCallback()) request->getResponseCallback()(client, response);
    // A callback that wants to keep the response must retain it before returning.
    response->release();
}

void HttpClient::joinFinishedImmediates()
{
    std::vector<std::list<ImmediateSend>::iterator> finished;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = immediates_.begin(); it != immediates_.end(); ++it) {
            if (it->finished) finished.push_back(it);
        }
    }
    // Joined outside the lock, so other transfer threads are not held up; erasing one list entry
    // leaves the other iterators valid.
    for (auto it : finished) {
        it->thread.join();
        immediates_.erase(it);
    }
}

HttpTransferSettings HttpClient::currentSettings() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return settings_;
}

void HttpClient::enableCookies(const char* path)
{
    const std::string file = (path && *path)
                                 ? std::string(path)
                                 : FileUtils::getInstance()->getWritablePath() + kDefaultCookieFile;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (settings_.cookies && settings_.cookies->getPath() == file) return;
    }
    auto jar = openCookieStore(file);
    std::lock_guard<std::mutex> lock(mutex_);
    settings_.cookies = std::move(jar);
}

std::string HttpClient::getCookieFilename() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return settings_.cookies ? settings_.cookies->getPath() : std::string();
}

void HttpClient::setTimeoutForConnect(int seconds)
{
    if (seconds < 1) return;
    std::lock_guard<std::mutex> lock(mutex_);
    // Stored in milliseconds: 5 becomes 5000, and the getter divides it back to 5.
    settings_.connectTimeoutMs = seconds * 1000L;
}

int HttpClient::getTimeoutForConnect() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(settings_.connectTimeoutMs / 1000);
}

void HttpClient::setTimeoutForRead(int seconds)
{
    if (seconds < 1) return;
    std::lock_guard<std::mutex> lock(mutex_);
    settings_.totalTimeoutMs = seconds * 1000L;
}

int HttpClient::getTimeoutForRead() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(settings_.totalTimeoutMs / 1000);
}

void HttpClient::setMaxResponseSize(size_t bytes)
{
    std::lock_guard<std::mutex> lock(mutex_);
    settings_.maxResponseSize = bytes;
}

size_t HttpClient::getMaxResponseSize() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return settings_.maxResponseSize;
}

bool HttpClient::waitForIdle(long timeoutMs)
{
    std::unique_lock<std::mutex> lock(mutex_);
    // The count drops only after a reply is scheduled or dropped, so a true result means no
    // transfer still has a reply to hand over.
    return idle_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                          [this] { return queue_.empty() && transfersRunning_ == 0; });
}

}  // namespace network
}  // namespace engine
