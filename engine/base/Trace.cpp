/*
 * Keeps the one installed trace sink and turns strings and type names into text for its records.
 * The sink is a bare global pointer without a lock or ownership, so whoever installs it must keep
 * it alive until it is replaced or removed.
 */
#include "engine/base/Trace.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace engine {

namespace detail {
TraceSink* installedTraceSink = nullptr;
}

void setTraceSink(TraceSink* sink)
{
    detail::installedTraceSink = sink;
}

std::string traceQuote(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative
            // and pass for control characters.
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out += c;  // UTF-8 passes through unchanged
            }
        }
    }
    out += '"';
    return out;
}

std::string traceTypeName(const std::type_info& type)
{
    int status = 0;
    // __cxa_demangle returns memory from malloc, so free must release it, not delete.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace engine
