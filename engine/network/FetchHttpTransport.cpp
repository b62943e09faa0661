// The HTTP transport of the web build: the browser's fetch (emscripten_fetch), run
// synchronously on the client's transfer thread (a worker). The browser keeps the cookies
// and follows redirects itself; an address on another origin needs that server's CORS
// answer, as any page's request does.
#include <emscripten/fetch.h>
#include <strings.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/network/HttpTransport.h"

namespace engine {
namespace network {

namespace {

bool hasWebScheme(const std::string& url)
{
    return strncasecmp(url.c_str(), "http://", 7) == 0 || strncasecmp(url.c_str(), "https://", 8) == 0;
}

const char* methodOf(HttpRequest::Type type)
{
    switch (type) {
    case HttpRequest::Type::POST: return "POST";
    case HttpRequest::Type::PUT: return "PUT";
    case HttpRequest::Type::DELETE: return "DELETE";
    case HttpRequest::Type::GET: break;
    }
    return "GET";
}

void fail(HttpResponse& response, const std::string& why)
{
    response.setSucceed(false);
    response.setErrorBuffer(why);
}

// "Name: value" lines as fetch's list of names and values; lines without a colon are skipped.
std::vector<std::string> headerFields(const HttpRequest& request)
{
    std::vector<std::string> fields;
    for (const std::string& line : request.getHeaders()) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos || colon == 0) continue;
        std::size_t value = colon + 1;
        while (value < line.size() && (line[value] == ' ' || line[value] == '\t')) ++value;
        fields.push_back(line.substr(0, colon));
        fields.push_back(line.substr(value));
    }
    return fields;
}

// The browser keeps cookies for the page; the store only names its file.
class BrowserCookieStore final : public HttpCookieStore {
public:
    explicit BrowserCookieStore(std::string path) : path_(std::move(path)) {}
    const std::string& getPath() const override { return path_; }

private:
    std::string path_;
};

class FetchHttpTransport final : public HttpTransport {
public:
    bool perform(const HttpRequest& request, HttpResponse& response, const HttpTransferSettings& settings) override;
    // A synchronous fetch cannot be stopped half way: one under way ends first, and then
    // (like any later one) answers as stopped.
    void abort() override { aborted_ = true; }

private:
    std::atomic<bool> aborted_{false};
};

bool FetchHttpTransport::perform(const HttpRequest& request, HttpResponse& response,
                                 const HttpTransferSettings& settings)
{
    if (aborted_) return false;
    if (!hasWebScheme(request.getUrl())) {
        fail(response, "only http:// and https:// addresses are supported");
        return true;
    }
    const std::vector<std::string> fields = headerFields(request);
    std::vector<const char*> headers;
    headers.reserve(fields.size() + 1);
    for (const std::string& field : fields) headers.push_back(field.c_str());
    headers.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, methodOf(request.getRequestType()), sizeof(attr.requestMethod) - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS | EMSCRIPTEN_FETCH_REPLACE;
    attr.requestHeaders = headers.data();
    attr.timeoutMSecs = static_cast<unsigned long>(settings.totalTimeoutMs > 0 ? settings.totalTimeoutMs : 0);
    if (request.getRequestDataSize() > 0) {
        attr.requestData = request.getRequestData();
        attr.requestDataSize = request.getRequestDataSize();
    }
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, request.getUrl().c_str());
    if (!fetch) {
        fail(response, "cannot start a transfer");
        return true;
    }
    const long code = fetch->status;
    response.setResponseCode(code);
    const std::size_t headerLength = emscripten_fetch_get_response_headers_length(fetch);
    std::string header(headerLength + 1, '\0');
    emscripten_fetch_get_response_headers(fetch, &header[0], header.size());
    header.resize(headerLength);
    response.header().assign(header.begin(), header.end());
    const std::size_t size = static_cast<std::size_t>(fetch->numBytes);
    if (size > settings.maxResponseSize) {
        fail(response, "reply body larger than " + std::to_string(settings.maxResponseSize) + " bytes");
    } else {
        if (fetch->data && size > 0) response.body().assign(fetch->data, fetch->data + size);
        if (code == 0) fail(response, std::string("fetch failed: ") + (fetch->statusText[0] ? fetch->statusText : "no reply"));
        else if (code < 200 || code > 299) fail(response, "HTTP status " + std::to_string(code));
        else response.setSucceed(true);
    }
    emscripten_fetch_close(fetch);
    return !aborted_;
}

}  // namespace

std::unique_ptr<HttpTransport> makeHttpTransport()
{
    return std::make_unique<FetchHttpTransport>();
}

std::shared_ptr<HttpCookieStore> openCookieStore(const std::string& path)
{
    return std::make_shared<BrowserCookieStore>(path);
}

}  // namespace network
}  // namespace engine
