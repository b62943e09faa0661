// Trace: an observer of what the game does, for the desktop launcher's --trace. The places
// the game already passes through (sounds, host calls, scene entries, dialogs, stored
// settings) report one record each to the installed sink. No sink is installed unless the
// launcher asks, so a hook costs one pointer test:
//
//   if (engine::TraceSink* t = engine::traceSink()) t->record("sound", {{"file", path}});
//
// Main thread only: the sink is installed before the first frame and removed after the last.
#pragma once

#include <initializer_list>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace engine {

// One value of a record: text (written as a JSON string) or a JSON fragment written as is.
struct TraceValue {
    TraceValue(const char* text) : text(text ? text : "") {}
    TraceValue(std::string text) : text(std::move(text)) {}
    template <class N, class = std::enable_if_t<std::is_arithmetic_v<N>>>
    TraceValue(N number) : text(number ? "true" : "false"), json(true)
    {
        if constexpr (!std::is_same_v<N, bool>) text = std::to_string(number);
    }
    static TraceValue raw(std::string json)
    {
        TraceValue value(std::move(json));
        value.json = true;
        return value;
    }

    std::string text;
    bool json = false;
};

struct TraceField {
    const char* key;
    TraceValue value;
};

class TraceSink {
public:
    virtual ~TraceSink() = default;
    // One record of `kind` with its fields, in order.
    virtual void record(const char* kind, std::initializer_list<TraceField> fields) = 0;
};

namespace detail {
extern TraceSink* installedTraceSink;
}

inline TraceSink* traceSink() { return detail::installedTraceSink; }
// Null removes the sink. Not owned.
void setTraceSink(TraceSink* sink);

// `text` as a JSON string literal, quotes included.
std::string traceQuote(const std::string& text);
// The readable name of a dynamic type ("GameScene").
std::string traceTypeName(const std::type_info& type);

// The values as a JSON array (texts quoted, numbers as they are).
template <class... Values>
TraceValue traceList(const Values&... values)
{
    std::string json = "[";
    [[maybe_unused]] auto add = [&json](const TraceValue& v) {
        if (json.size() > 1) json += ",";
        json += v.json ? v.text : traceQuote(v.text);
    };
    (add(TraceValue(values)), ...);
    return TraceValue::raw(json + "]");
}

}  // namespace engine
