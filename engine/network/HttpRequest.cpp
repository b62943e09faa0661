/*
 * Makes autoreleased requests and copies in their body; a null data pointer gives an empty body
 * whatever the size says.
 */
#include "engine/network/HttpRequest.h"

namespace engine {
namespace network {

HttpRequest* HttpRequest::create()
{
    auto* request = new HttpRequest();
    request->autorelease();
    return request;
}

void HttpRequest::setRequestData(const char* data, size_t size)
{
    if (data == nullptr) size = 0;
    data_.assign(data, data + size);
}

}  // namespace network
}  // namespace engine
