// HttpResponse: the outcome of one request: status code, body, raw header lines and, on
// failure, an error text. Made by HttpClient; valid to read inside the reply callback
// (retain it to keep it longer).
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {
namespace network {

class HttpRequest;

class HttpResponse : public Ref {
public:
    // Retains the request for the response's lifetime.
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return request_; }

    // True only when the transfer completed and the status code is 2xx. A 404 page is a
    // failed reply whose code and body are still readable.
    bool isSucceed() const { return succeed_; }
    // The HTTP status code; 0 when no reply was received.
    long getResponseCode() const { return responseCode_; }
    const std::vector<char>* getResponseData() const { return &body_; }
    std::string getResponseDataString() const { return std::string(body_.begin(), body_.end()); }
    // The raw header lines as received, CRLF-separated.
    const std::vector<char>* getResponseHeader() const { return &header_; }
    // Empty on success; otherwise why the request failed.
    const char* getErrorBuffer() const { return error_.c_str(); }

    // Filled by the transfer thread before the reply is handed to the main thread.
    void setSucceed(bool succeed) { succeed_ = succeed; }
    void setResponseCode(long code) { responseCode_ = code; }
    std::vector<char>& body() { return body_; }
    std::vector<char>& header() { return header_; }
    void setErrorBuffer(const std::string& error) { error_ = error; }

private:
    HttpRequest* request_;
    bool succeed_ = false;
    long responseCode_ = 0;
    std::vector<char> body_;
    std::vector<char> header_;
    std::string error_;
};

}  // namespace network
}  // namespace engine
