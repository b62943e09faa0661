#include "framework/online/RequestId.h"

#include <exception>
#include <random>

#include "engine/base/Log.h"

namespace vorn {
namespace online {

std::string newRequestId()
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    try {
        // The system's entropy source (getrandom or /dev/urandom), not a seeded generator:
        // ids from two devices must never collide.
        std::random_device source;
        for (int word = 0; word < 4; ++word) {
            const unsigned int bits = source();
            for (int shift = 28; shift >= 0; shift -= 4) id.push_back(kHex[(bits >> shift) & 0xF]);
        }
    } catch (const std::exception& error) {
        engine::log("online: no random source for a request id: %s", error.what());
        return std::string();
    }
    return id;
}

}  // namespace online
}  // namespace vorn
