#include "framework/online/ServiceRequest.h"

#include <utility>

#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "framework/online/ServiceSettings.h"

namespace vorn {
namespace online {

using engine::network::HttpClient;
using engine::network::HttpRequest;
using engine::network::HttpResponse;

void sendWithCookies(HttpRequest* request)
{
    HttpClient* client = HttpClient::getInstance();
    client->enableCookies(nullptr);
    client->send(request);
    // The caller's reference ends here, so a request passed in must not be used afterwards.
    request->release();
}

bool refusedCredentials(const ServiceReply& reply)
{
    return !reply.succeed && (reply.status == 401 || reply.status == 403);
}

void getServiceReply(const std::string& url, const char* tag, ReplyHandler done)
{
    auto* request = new HttpRequest();
    request->setUrl(url);
    request->setRequestType(HttpRequest::Type::GET);
    request->setTag(tag);
    request->setHeaders(serviceHeaderLines());
    request->setResponseCallback([done = std::move(done)](HttpClient*, HttpResponse* response) {
        if (!done) return;
        const bool ok = response->isSucceed();
        done(ServiceReply{ok, response->getResponseCode(), ok ? response->getResponseDataString() : std::string()});
    });
    sendWithCookies(request);
}

void getServiceText(const std::string& url, const char* tag, TextReply done)
{
    getServiceReply(url, tag, [done = std::move(done)](const ServiceReply& reply) {
        if (done) done(reply.succeed, reply.text);
    });
}

}  // namespace online
}  // namespace vorn
