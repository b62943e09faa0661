// Sending a request to one of the online services through the engine's HTTP client, with
// its cookies on (the client's default store). Replies arrive on the main thread.
#pragma once

#include <functional>
#include <string>

namespace engine {
namespace network {
class HttpRequest;
}
}  // namespace engine

namespace vorn {
namespace online {

// A text reply: the success flag and the body ("" when the request failed).
using TextReply = std::function<void(bool, std::string)>;

// A reply with its HTTP status, for callers that tell a refusal from a missing network.
struct ServiceReply {
    bool succeed = false;
    long status = 0;   // 0 when no reply came
    std::string text;  // the body; "" when the request failed
};
using ReplyHandler = std::function<void(const ServiceReply&)>;

// Whether a failed reply says the service refused the game's credentials (401 or 403).
bool refusedCredentials(const ServiceReply& reply);

// Turns the client's cookies on, sends `request` and drops the caller's reference.
void sendWithCookies(engine::network::HttpRequest* request);

// A GET of `url` tagged `tag`, carrying the service's "user:" and "pass:" lines.
void getServiceText(const std::string& url, const char* tag, TextReply done);
void getServiceReply(const std::string& url, const char* tag, ReplyHandler done);

}  // namespace online
}  // namespace vorn
