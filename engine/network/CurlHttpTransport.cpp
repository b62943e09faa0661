// The HTTP transport over libcurl.
#include <curl/curl.h>
#include <strings.h>

#include <atomic>
#include <string>

#include "engine/network/CurlCookieJar.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/network/HttpTransport.h"

namespace engine {
namespace network {
namespace {

// Header lines are small; a reply that sends more is broken or hostile.
constexpr size_t kMaxHeaderBytes = 64 * 1024;
// One redirect more than this makes libcurl end the transfer with an error, which perform()
// reports as a failed response.
constexpr int kMaxRedirects = 5;

// Where libcurl's write callbacks append, with a ceiling.
struct Sink {
    std::vector<char>* out;
    size_t limit;
    // Tells perform() that the ceiling stopped the transfer, since libcurl itself reports just a
    // write error.
    bool overflow = false;
};

size_t appendToSink(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<Sink*>(user);
    const size_t bytes = size * count;
    // The limit itself is allowed: with a limit of 65536 and 65000 bytes held, 536 more fit and
    // 537 do not. A chunk that does not fit is left out whole.
    if (sink->out->size() + bytes > sink->limit) {
        sink->overflow = true;
        return 0;  // anything but `bytes` makes libcurl abort the transfer
    }
    sink->out->insert(sink->out->end(), data, data + bytes);
    return bytes;
}

bool hasWebScheme(const std::string& url)
{
    return strncasecmp(url.c_str(), "http://", 7) == 0 ||
           strncasecmp(url.c_str(), "https://", 8) == 0;
}

void setMethod(CURL* easy, const HttpRequest& request)
{
    // libcurl does not copy POSTFIELDS, so the request's data must stay unchanged until the
    // transfer ends. An empty body is "" rather than null, because a null pointer makes libcurl
    // fetch the body from its read callback.
    const char* body = request.getRequestDataSize() ? request.getRequestData() : "";
    const auto size = static_cast<curl_off_t>(request.getRequestDataSize());
    switch (request.getRequestType()) {
    case HttpRequest::Type::GET:
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        break;
    case HttpRequest::Type::POST:
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, size);
        break;
    case HttpRequest::Type::PUT:
        // CUSTOMREQUEST replaces only the method word; it is POSTFIELDS that makes libcurl send a
        // body.
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, size);
        break;
    case HttpRequest::Type::DELETE:
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "DELETE");
        // Without data no POSTFIELDS is set, so a plain DELETE goes out with no body.
        if (size > 0) {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, size);
        }
        break;
    }
}

// Builds the list for CURLOPT_HTTPHEADER. libcurl uses it without copying, so the caller frees it
// once the transfer is over.
curl_slist* headerList(const HttpRequest& request)
{
    curl_slist* list = nullptr;
    for (const std::string& line : request.getHeaders()) {
        list = curl_slist_append(list, line.c_str());
    }
    // Without this libcurl waits for "100 Continue" before sending larger bodies.
    return curl_slist_append(list, "Expect:");
}

void fail(HttpResponse& response, const std::string& why)
{
    response.setSucceed(false);
    response.setErrorBuffer(why);
}

// Runs one blocking transfer per perform() call, each on a fresh easy handle driven by the multi
// handle, which lives as long as the transport and so can reuse connections. abort() may come from
// another thread: it sets aborted_ and wakes the poll in run(). The flag is never cleared, so an
// aborted transport stays aborted.
class CurlHttpTransport final : public HttpTransport {
public:
    // libcurl counts its holders; every transport is one until it goes.
    CurlHttpTransport() : global_(curl_global_init(CURL_GLOBAL_DEFAULT)), multi_(curl_multi_init()) {}
    ~CurlHttpTransport() override
    {
        // The multi handle goes before the global state it relies on, and the global cleanup runs
        // only to match an init that succeeded.
        if (multi_) curl_multi_cleanup(multi_);
        if (global_ == CURLE_OK) curl_global_cleanup();
    }
    CurlHttpTransport(const CurlHttpTransport&) = delete;
    CurlHttpTransport& operator=(const CurlHttpTransport&) = delete;

    bool perform(const HttpRequest& request, HttpResponse& response, const HttpTransferSettings& settings) override;
    void abort() override;

private:
    CURLcode run(CURL* easy);

    // Must stay declared before multi_: members are initialised in this order, and
    // curl_global_init() has to run before curl_multi_init().
    CURLcode global_;
    CURLM* multi_;
    std::atomic<bool> aborted_{false};
};

void CurlHttpTransport::abort()
{
    // Set before the wakeup, so the loop in run() sees it as soon as the poll returns.
    aborted_ = true;
    if (multi_) curl_multi_wakeup(multi_);
}

// Returns false only for an aborted transfer. Other failures return true, with the reason in the
// response's error buffer.
bool CurlHttpTransport::perform(const HttpRequest& request, HttpResponse& response,
                                const HttpTransferSettings& settings)
{
    // Only this transport makes cookie stores (openCookieStore below).
    auto* cookies = static_cast<CurlCookieJar*>(settings.cookies.get());
    if (!hasWebScheme(request.getUrl())) {
        fail(response, "only http:// and https:// addresses are supported");
        return true;
    }
    CURL* easy = multi_ ? curl_easy_init() : nullptr;
    if (!easy) {
        fail(response, "cannot start a transfer");
        return true;
    }

    // libcurl writes here during the transfer, so the buffer must outlive the handle. It starts
    // empty so that a missing message can be told apart below.
    char errorText[CURL_ERROR_SIZE] = {0};
    Sink body{&response.body(), settings.maxResponseSize};
    // Headers of followed redirects are appended here too and count towards the same ceiling.
    Sink header{&response.header(), kMaxHeaderBytes};
    curl_slist* headers = headerList(request);

    curl_easy_setopt(easy, CURLOPT_URL, request.getUrl().c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(kMaxRedirects));
    // Keeps libcurl from using signals for timeouts, which do not work well with several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, settings.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, settings.totalTimeoutMs);
    // Refuses a reply whose announced length is too large; the body sink's limit covers replies
    // that announce none.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(settings.maxResponseSize));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &appendToSink);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &appendToSink);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &header);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    setMethod(easy, request);
    if (cookies) cookies->attach(easy);

    const CURLcode result = run(easy);
    long code = 0;
    // Must be read before the handle is cleaned up. It stays 0 when no reply arrived.
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
    if (aborted_) return false;
    if (cookies) cookies->save();

    response.setResponseCode(code);
    // Checked before the general error, because an overflow also makes result a write error and
    // would otherwise get libcurl's vaguer message.
    if (body.overflow || result == CURLE_FILESIZE_EXCEEDED) {
        response.body().clear();
        fail(response, "reply body larger than " + std::to_string(settings.maxResponseSize) +
                           " bytes");
    } else if (header.overflow) {
        fail(response, "reply headers too large");
    } else if (result != CURLE_OK) {
        fail(response, errorText[0] ? errorText : curl_easy_strerror(result));
    } else if (code < 200 || code > 299) {
        // Only 2xx counts as success: 204 passes, 304 and 404 fail. The body is kept, so the
        // caller can still read an error page.
        fail(response, "HTTP status " + std::to_string(code));
    } else {
        response.setSucceed(true);
    }
    return true;
}

// Drives the transfer until it finishes, the multi handle reports an error or abort() is called.
// The result stays CURLE_FAILED_INIT unless libcurl posts a completion message for this handle.
CURLcode CurlHttpTransport::run(CURL* easy)
{
    if (curl_multi_add_handle(multi_, easy) != CURLM_OK) return CURLE_FAILED_INIT;
    CURLcode result = CURLE_FAILED_INIT;
    int running = 1;
    while (!aborted_) {
        if (curl_multi_perform(multi_, &running) != CURLM_OK || running == 0) break;
        // Sleeps until there is socket work, a libcurl timer expires or abort() wakes it.
        curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == easy) {
            result = message->data.result;
        }
    }
    // The handle has to leave the multi handle before perform() cleans it up, even after an abort
    // in mid-transfer.
    curl_multi_remove_handle(multi_, easy);
    return result;
}

}  // namespace

std::unique_ptr<HttpTransport> makeHttpTransport()
{
    return std::make_unique<CurlHttpTransport>();
}

std::shared_ptr<HttpCookieStore> openCookieStore(const std::string& path)
{
    return std::make_shared<CurlCookieJar>(path);
}

}  // namespace network
}  // namespace engine
