// The host bridge of the web build: each call goes to the page's JavaScript host
// (web/host.js, `Module.quizHost(method, args)`), which answers the method's value as JSON.
// Handles travel as decimal text (JavaScript numbers cannot hold every 64-bit value).
// The calls a host answers by calling back (the video offer, a confirmation dialog) are
// answered here at once, as the desktop host does: the video has ended, the first button
// was chosen. A link opens only when it is http or https.
#include <emscripten/emscripten.h>
#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "host/HostBridge.h"
#include "host/HostEntryPoints.h"

EM_JS(char*, quiz_js_host_call, (const char* method, const char* args), {
    let answer = null;
    try {
        if (typeof Module.quizHost === 'function') {
            const value = Module.quizHost(UTF8ToString(method), JSON.parse(UTF8ToString(args)));
            if (value !== undefined) answer = JSON.stringify(value);
        }
    } catch (e) {
        console.error('quiz host: ' + UTF8ToString(method) + ' failed: ' + e);
    }
    if (answer === null) return 0;
    const size = lengthBytesUTF8(answer) + 1;
    const text = _malloc(size);
    stringToUTF8(answer, text, size);
    return text;
});

namespace host {

namespace {

// The result type of a JNI signature: 'V', 'Z', 'I', 'J' or 'S' (a String).
char resultOf(const char* signature)
{
    const char* close = std::strchr(signature, ')');
    if (!close || !close[1]) return 'V';
    return close[1] == 'L' ? 'S' : close[1];
}

HostValue neutral(char result)
{
    switch (result) {
    case 'Z': return false;
    case 'I': return std::int32_t{0};
    case 'S': return std::string();
    default: return {};
    }
}

nlohmann::json toJson(const HostValue& value)
{
    if (const auto* b = std::get_if<bool>(&value)) return *b;
    if (const auto* i = std::get_if<std::int32_t>(&value)) return *i;
    if (const auto* l = std::get_if<std::int64_t>(&value)) return std::to_string(*l);
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    return nullptr;
}

HostValue fromJson(char result, const nlohmann::json& value)
{
    switch (result) {
    case 'Z': return value.is_boolean() ? HostValue(value.get<bool>()) : neutral(result);
    case 'I':
        return value.is_number_integer() ? HostValue(static_cast<std::int32_t>(value.get<long long>())) : neutral(result);
    case 'S': return value.is_string() ? HostValue(value.get<std::string>()) : neutral(result);
    default: return {};
    }
}

bool isWebLink(const std::string& url)
{
    return strncasecmp(url.c_str(), "http://", 7) == 0 || strncasecmp(url.c_str(), "https://", 8) == 0;
}

std::int64_t handleAt(const std::vector<HostValue>& args, std::size_t index)
{
    if (index >= args.size()) return 0;
    const auto* handle = std::get_if<std::int64_t>(&args[index]);
    return handle ? *handle : 0;
}

// As a dialog does: both handlers are held while it is up, the chosen one runs, then both
// are let go.
void choose(std::int64_t chosen, std::int64_t other)
{
    Java_com_nerova_AndroidUtils_nativeRetain(nullptr, nullptr, chosen);
    Java_com_nerova_AndroidUtils_nativeRetain(nullptr, nullptr, other);
    Java_com_nerova_AndroidUtils_nativeExecuteCallFunc(nullptr, nullptr, chosen);
    Java_com_nerova_AndroidUtils_nativeRelease(nullptr, nullptr, chosen);
    Java_com_nerova_AndroidUtils_nativeRelease(nullptr, nullptr, other);
}

class JsHostBridge final : public HostBridge {
public:
    HostValue call(HostCall call, const std::vector<HostValue>& args) override
    {
        const HostCallInfo& info = hostCallInfo(call);
        const char result = resultOf(info.signature);
        if (call == HostCall::openURL) {
            const auto* url = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
            if (!url || !isWebLink(*url)) {
                engine::log("JsHostBridge: openURL refused, not an http or https link: %s",
                            url ? url->substr(0, 64).c_str() : "(none)");
                return {};
            }
        }
        nlohmann::json list = nlohmann::json::array();
        for (const HostValue& arg : args) list.push_back(toJson(arg));
        HostValue value = neutral(result);
        if (char* answer = quiz_js_host_call(info.method, list.dump().c_str())) {
            const nlohmann::json parsed = nlohmann::json::parse(answer, nullptr, false);
            std::free(answer);
            if (!parsed.is_discarded()) value = fromJson(result, parsed);
        }
        if (call == HostCall::showVideo) {
            Java_com_nerova_AndroidUtils_nativeVideoCompleted(nullptr, nullptr, handleAt(args, 0));
        } else if (call == HostCall::showConfirmDialog || call == HostCall::sendSMSWithButtons) {
            choose(handleAt(args, args.size() - 2), handleAt(args, args.size() - 1));
        }
        return value;
    }
};

}  // namespace

HostBridge& hostBridge()
{
    static JsHostBridge bridge;
    return bridge;
}

}  // namespace host
