// HostBridge: the seam between the game's calls into its host application (NativeUtils)
// and the way the host is reached. A call names its entry of HostCallTable and passes the
// arguments its signature lists; a host that lacks the method makes the call do nothing and
// answer the neutral value (nothing, false, 0, ""). Implementations: JniHostBridge.cpp (the
// phone's and the desktop's Java host, over JNI), the one the builds link; another host is
// one more file defining hostBridge(). No JNI types here. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/Trace.h"
#include "host/HostCallTable.h"

namespace host {

// One argument or result: a Java boolean, int, long (handles) or string.
using HostValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, std::string>;

class HostBridge {
public:
    virtual ~HostBridge() = default;
    // Calls `call` with `args`, which must match its signature (a mismatch is logged and
    // calls nothing); answers the method's value, or monostate for a void method or no call.
    virtual HostValue call(HostCall call, const std::vector<HostValue>& args) = 0;
};

// The linked bridge.
HostBridge& hostBridge();

namespace detail {

template <class A>
HostValue toHostValue(A&& arg)
{
    using T = std::decay_t<A>;
    if constexpr (std::is_same_v<T, bool>) {
        return arg;
    } else if constexpr (std::is_same_v<T, std::int64_t> || std::is_same_v<T, long long> ||
                         (std::is_same_v<T, long> && sizeof(long) == 8)) {
        return static_cast<std::int64_t>(arg);
    } else if constexpr (std::is_integral_v<T>) {
        return static_cast<std::int32_t>(arg);
    } else {
        return std::string(std::forward<A>(arg));
    }
}

// How an argument shows in the trace: texts quoted, numbers and flags (1 or 0) as numbers.
template <class A>
auto traced(const A& arg)
{
    if constexpr (std::is_same_v<A, bool>) {
        return arg ? 1 : 0;
    } else {
        return arg;
    }
}

}  // namespace detail

// Calls `call` and answers R (void, bool, int or std::string); every call is traced.
template <class R, class... Args>
R callHost(HostCall call, Args&&... args)
{
    const HostCallInfo& info = hostCallInfo(call);
    if (engine::TraceSink* t = engine::traceSink()) {
        t->record("host", {{"class", info.hostClass}, {"method", info.method},
                           {"args", engine::traceList(detail::traced(args)...)}});
    }
    HostValue result = hostBridge().call(call, {detail::toHostValue(std::forward<Args>(args))...});
    if constexpr (std::is_void_v<R>) {
        (void)result;
    } else if constexpr (std::is_same_v<R, int>) {
        const auto* value = std::get_if<std::int32_t>(&result);
        return value ? *value : 0;
    } else {
        const auto* value = std::get_if<R>(&result);
        return value ? *value : R{};
    }
}

}  // namespace host
