// HttpRequest: what to send (address, method, header lines, body) and who hears the reply.
// Fill it on the main thread and hand it to HttpClient; do not change it while it is in
// flight (the transfer thread reads it).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {
namespace network {

class HttpClient;
class HttpResponse;

// Runs on the main thread with the client and the finished (or failed) reply.
using HttpResponseCallback = std::function<void(HttpClient*, HttpResponse*)>;

class HttpRequest : public Ref {
public:
    enum class Type { GET, POST, PUT, DELETE };

    // The caller owns the one reference of a new request (release it after send()).
    HttpRequest() = default;
    // An autoreleased request.
    static HttpRequest* create();

    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }

    // Only "http://" and "https://" addresses are sent; others come back as failed replies.
    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }

    // Whole header lines such as "Accept:application/json".
    void setHeaders(const std::vector<std::string>& headers) { headers_ = headers; }
    const std::vector<std::string>& getHeaders() const { return headers_; }

    // Copies the body; sent with POST and PUT (and DELETE when not empty).
    void setRequestData(const char* data, size_t size);
    const char* getRequestData() const { return data_.data(); }
    size_t getRequestDataSize() const { return data_.size(); }

    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }

    void setResponseCallback(HttpResponseCallback callback) { callback_ = std::move(callback); }
    const HttpResponseCallback& getResponseCallback() const { return callback_; }

    // Not owned; handed back untouched with the reply.
    void setUserData(void* userData) { userData_ = userData; }
    void* getUserData() const { return userData_; }

private:
    Type type_ = Type::GET;
    std::string url_;
    std::vector<std::string> headers_;
    std::vector<char> data_;
    std::string tag_;
    HttpResponseCallback callback_;
    void* userData_ = nullptr;
};

}  // namespace network
}  // namespace engine
