// HttpTransfer: performs one request over libcurl on the calling thread, filling its
// response, and can be interrupted from another thread. Used only inside engine/network.
#pragma once

#include <curl/curl.h>

#include <atomic>
#include <cstddef>
#include <memory>

namespace engine {
namespace network {

class HttpCookieJar;
class HttpRequest;
class HttpResponse;

// Holds libcurl's process-wide set-up for its lifetime (libcurl counts the holders).
// Declare it before any member that makes libcurl handles.
struct CurlGlobalScope {
    CurlGlobalScope() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobalScope() { curl_global_cleanup(); }
    CurlGlobalScope(const CurlGlobalScope&) = delete;
    CurlGlobalScope& operator=(const CurlGlobalScope&) = delete;
};

// The client's settings, copied when a transfer starts.
struct HttpTransferSettings {
    long connectTimeoutMs = 30000;
    long totalTimeoutMs = 60000;
    size_t maxResponseSize = 16u * 1024u * 1024u;
    std::shared_ptr<HttpCookieJar> cookies;  // null: no cookies
};

class HttpTransfer {
public:
    HttpTransfer();
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // Sends `request` and fills `response`. Returns false when abort() stopped it (the
    // response is then incomplete). One thread at a time.
    bool perform(const HttpRequest& request, HttpResponse& response,
                 const HttpTransferSettings& settings);
    // Thread-safe: the running perform() (and any later one) stops at once.
    void abort();

private:
    CURLcode run(CURL* easy);

    CURLM* multi_;
    std::atomic<bool> aborted_{false};
};

}  // namespace network
}  // namespace engine
