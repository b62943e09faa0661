// HttpTransport: performs one request on the calling thread, filling its response, and can
// be interrupted from another thread; the seam between the HTTP client (queues, threads,
// replies on the main thread) and the library that speaks HTTP. Cookie stores belong to the
// transport library too. Implementation: CurlHttpTransport.cpp (libcurl), the one the
// builds link; another platform's transport is one more file defining the two makers.
// Used only inside engine/network.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace engine {
namespace network {

class HttpRequest;
class HttpResponse;

// One cookie store shared by every transfer thread of the client, loaded from and saved to
// its file.
class HttpCookieStore {
public:
    virtual ~HttpCookieStore() = default;
    virtual const std::string& getPath() const = 0;
};

// The client's settings, copied when a transfer starts.
struct HttpTransferSettings {
    long connectTimeoutMs = 30000;
    long totalTimeoutMs = 60000;
    size_t maxResponseSize = 16u * 1024u * 1024u;
    std::shared_ptr<HttpCookieStore> cookies;  // null: no cookies
};

class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    // Sends `request` and fills `response`. Returns false when abort() stopped it (the
    // response is then incomplete). One thread at a time.
    virtual bool perform(const HttpRequest& request, HttpResponse& response,
                         const HttpTransferSettings& settings) = 0;
    // Thread-safe: the running perform() (and any later one) stops at once.
    virtual void abort() = 0;
};

// Defined by the linked transport.
std::unique_ptr<HttpTransport> makeHttpTransport();
// Reads the cookies already stored in `path` (a missing file is an empty store).
std::shared_ptr<HttpCookieStore> openCookieStore(const std::string& path);

}  // namespace network
}  // namespace engine
