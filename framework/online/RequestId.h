// Request ids: the value of the "Idempotency-Key" line a score post carries, so the
// service stores a post once however often it arrives (a retry after a lost reply).
#pragma once

#include <string>

namespace vorn {
namespace online {

inline constexpr const char* kIdempotencyHeader = "Idempotency-Key";

// 32 lowercase hex digits (128 bits) from the system's random source; empty (and a log
// line) when that source fails.
std::string newRequestId();

}  // namespace online
}  // namespace vorn
