/*
 * Filters a JSON array down to the elements whose wanted members can be read without further
 * checks, and turns number members into long. parseJsonList parses the text, tests each element
 * with fits and copies the matching ones in their original order. wholeNumber expects a value that
 * is a JSON number.
 */
#include "framework/online/JsonList.h"

#include <limits>

#include "engine/base/Log.h"

namespace vorn {
namespace online {
namespace {

bool hasType(const nlohmann::json& value, Member type)
{
    return type == Member::String ? value.is_string() : value.is_number();
}

// Only the wanted members are looked at: with "name" and "link" wanted as strings, an extra member
// does no harm, while a missing or numeric "link" fails the element.
bool fits(const nlohmann::json& element, const std::vector<MemberSpec>& wanted)
{
    if (!element.is_object()) return false;
    for (const MemberSpec& member : wanted) {
        auto it = element.find(member.name);
        if (it == element.end() || !hasType(*it, member.type)) return false;
    }
    return true;
}

}  // namespace

std::vector<nlohmann::json> parseJsonList(const std::string& text, const std::vector<MemberSpec>& wanted,
                                          const char* who)
{
    std::vector<nlohmann::json> out;
    // The false turns exceptions off, so malformed text gives a discarded value instead of a
    // throw.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        engine::log("%s: the list reply is not JSON", who);
        return out;
    }
    if (!parsed.is_array()) {
        engine::log("%s: the list reply is not an array", who);
        return out;
    }
    size_t skipped = 0;
    for (const nlohmann::json& element : parsed) {
        if (fits(element, wanted)) {
            out.push_back(element);
        } else {
            ++skipped;
        }
    }
    // One line however many, so a long broken reply cannot flood the log.
    if (skipped > 0) {
        engine::log("%s: %zu of %zu elements of the list reply have the wrong shape", who, skipped, parsed.size());
    }
    return out;
}

long wholeNumber(const nlohmann::json& value)
{
    if (value.is_number_integer()) {
        // is_number_integer is also true for unsigned values, so those are split off here and held
        // at the largest long.
        if (value.is_number_unsigned()) {
            const auto big = value.get<unsigned long long>();
            return big > static_cast<unsigned long long>(std::numeric_limits<long>::max())
                       ? std::numeric_limits<long>::max()
                       : static_cast<long>(big);
        }
        return static_cast<long>(value.get<long long>());
    }
    const double d = value.get<double>();
    if (!(d == d)) return 0;  // NaN cannot come from JSON text, but stay total
    // The >= matters where long has 64 bits: its maximum rounds up to 2^63 as a double, which no
    // longer fits. In range the cast drops the fraction, so -2.7 gives -2.
    if (d >= static_cast<double>(std::numeric_limits<long>::max())) return std::numeric_limits<long>::max();
    if (d <= static_cast<double>(std::numeric_limits<long>::min())) return std::numeric_limits<long>::min();
    return static_cast<long>(d);
}

}  // namespace online
}  // namespace vorn
