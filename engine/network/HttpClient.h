// HttpClient: sends HttpRequests over HTTP(S) off the main thread and hands each reply to
// its request's callback on the main thread, during the director's next frame.
//
// Threads: one worker serves send()'s queue in order; each sendImmediate() gets a thread
// of its own, so it never waits behind the queue. Every method is for the main thread
// except waitForIdle(). Requests and responses are retained while in flight and
// released on the main thread after the callback. destroyInstance() (also run by the
// director's reset) aborts running transfers, joins every thread and drops pending
// requests without calling their callbacks.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>

#include "engine/network/HttpTransport.h"

namespace engine {
namespace network {

class HttpRequest;
class HttpResponse;

class HttpClient {
public:
    static HttpClient* getInstance();
    static void destroyInstance();

    // Queues the request behind earlier ones. Retains it; a null request is ignored.
    void send(HttpRequest* request);
    // Sends the request at once on its own thread, bypassing the queue.
    void sendImmediate(HttpRequest* request);

    // Turns cookies on for later requests, stored in the file `path`; null or empty picks
    // "cookies.txt" in the writable path. Calling it again with the same file does nothing.
    void enableCookies(const char* path);
    // The cookie file in use; empty while cookies are off.
    std::string getCookieFilename() const;

    // Seconds allowed to open the connection; values below 1 are ignored.
    void setTimeoutForConnect(int seconds);
    int getTimeoutForConnect() const;
    // Seconds allowed for the whole exchange, connection included; values below 1 are
    // ignored. It is what stops a server that accepts and never answers.
    void setTimeoutForRead(int seconds);
    int getTimeoutForRead() const;
    // Largest reply body accepted; a longer one aborts the transfer and fails the reply.
    void setMaxResponseSize(size_t bytes);
    size_t getMaxResponseSize() const;

    // Blocks until no request is queued or transferring, or the timeout passes; returns
    // whether that happened. Finished replies may still wait for the next frame.
    bool waitForIdle(long timeoutMs);

private:
    // A sendImmediate() thread with the transfer it runs.
    struct ImmediateSend {
        std::thread thread;
        std::unique_ptr<HttpTransport> transfer = makeHttpTransport();
        bool finished = false;  // guarded by mutex_
    };

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void workerLoop();
    void transferAndDeliver(HttpTransport& transfer, HttpResponse* response);
    HttpTransferSettings currentSettings() const;
    void joinFinishedImmediates();
    static void dispatchReply(HttpResponse* response, unsigned long clientId);

    const unsigned long id_;  // tells replies of this client from a destroyed one's
    mutable std::mutex mutex_;
    std::condition_variable workAvailable_;
    std::condition_variable idle_;
    std::deque<HttpResponse*> queue_;     // made on the main thread, request retained
    std::deque<HttpResponse*> dropped_;   // aborted at shutdown, released by the destructor
    // Handed to the main thread, not yet dispatched; the destructor releases what is left.
    std::unordered_set<HttpResponse*> posted_;
    int transfersRunning_ = 0;
    bool stopping_ = false;
    HttpTransferSettings settings_;
    std::unique_ptr<HttpTransport> workerTransfer_ = makeHttpTransport();
    std::list<ImmediateSend> immediates_;
    std::thread worker_;
};

}  // namespace network
}  // namespace engine
