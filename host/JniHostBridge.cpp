// The host bridge over JNI: each call is a static method of a host class, found by the name
// and signature of its HostCallTable entry, with its arguments converted as the signature
// says. Text arguments become Java strings deleted after the call.
#include <jni.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/JniHelper.h"
#include "host/HostBridge.h"

namespace host {

namespace {

// The host may name a class with dots ("com.nerova.SocialFacebook"); JNI's lookup takes the
// binary name with slashes.
std::string jniClassName(const char* className)
{
    std::string name(className ? className : "");
    for (char& c : name) {
        if (c == '.') c = '/';
    }
    return name;
}

// The types of a signature: its parameters, one letter each ('Z', 'I', 'J', 'S' for a
// String), and its result ('V', 'Z', 'I', 'S'). False for anything else.
bool parseSignature(const std::string& signature, std::string& parameters, char& result)
{
    auto typeAt = [&signature](std::size_t& i, char& type) {
        if (i >= signature.size()) return false;
        const char c = signature[i];
        if (c == 'Z' || c == 'I' || c == 'J' || c == 'V') {
            type = c;
            ++i;
            return true;
        }
        static const std::string kString = "Ljava/lang/String;";
        if (signature.compare(i, kString.size(), kString) == 0) {
            type = 'S';
            i += kString.size();
            return true;
        }
        return false;
    };
    if (signature.empty() || signature[0] != '(') return false;
    std::size_t i = 1;
    while (i < signature.size() && signature[i] != ')') {
        char type = 0;
        if (!typeAt(i, type) || type == 'V') return false;
        parameters += type;
    }
    if (i >= signature.size()) return false;
    ++i;
    return typeAt(i, result) && i == signature.size();
}

bool matches(char type, const HostValue& value)
{
    switch (type) {
    case 'Z': return std::holds_alternative<bool>(value);
    case 'I': return std::holds_alternative<std::int32_t>(value);
    case 'J': return std::holds_alternative<std::int64_t>(value);
    case 'S': return std::holds_alternative<std::string>(value);
    default: return false;
    }
}

class JniHostBridge final : public HostBridge {
public:
    HostValue call(HostCall call, const std::vector<HostValue>& args) override
    {
        const HostCallInfo& info = hostCallInfo(call);
        std::string parameters;
        char result = 0;
        if (!parseSignature(info.signature, parameters, result) || parameters.size() != args.size() ||
            !allMatch(parameters, args)) {
            engine::log("host: %s called with arguments that do not fit %s", info.name, info.signature);
            return {};
        }
        engine::JniMethodInfo method;
        if (!engine::JniHelper::getStaticMethodInfo(method, jniClassName(info.hostClass).c_str(), info.method,
                                                    info.signature)) {
            return neutral(result);
        }
        JNIEnv* env = method.env;
        std::vector<jvalue> values(args.size());
        std::vector<jobject> strings;
        for (std::size_t i = 0; i < args.size(); ++i) values[i] = toJava(parameters[i], args[i], strings);
        HostValue answer = invoke(env, method, result, values.data());
        for (jobject s : strings) env->DeleteLocalRef(s);
        env->DeleteLocalRef(method.classID);
        return answer;
    }

private:
    static bool allMatch(const std::string& parameters, const std::vector<HostValue>& args)
    {
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (!matches(parameters[i], args[i])) return false;
        }
        return true;
    }

    static HostValue neutral(char result)
    {
        switch (result) {
        case 'Z': return false;
        case 'I': return std::int32_t{0};
        case 'S': return std::string();
        default: return {};
        }
    }

    static jvalue toJava(char type, const HostValue& value, std::vector<jobject>& strings)
    {
        jvalue v{};
        switch (type) {
        case 'Z': v.z = std::get<bool>(value) ? JNI_TRUE : JNI_FALSE; break;
        case 'I': v.i = static_cast<jint>(std::get<std::int32_t>(value)); break;
        case 'J': v.j = static_cast<jlong>(std::get<std::int64_t>(value)); break;
        default:
            v.l = engine::JniHelper::newStringUTF(std::get<std::string>(value));
            strings.push_back(v.l);
        }
        return v;
    }

    // A method that threw answers the neutral value: the exception is cleared before the
    // result is touched, as JNI requires.
    static HostValue invoke(JNIEnv* env, const engine::JniMethodInfo& m, char result, const jvalue* args)
    {
        switch (result) {
        case 'V':
            env->CallStaticVoidMethodA(m.classID, m.methodID, args);
            engine::JniHelper::clearException(env);
            return {};
        case 'Z': {
            const bool value = env->CallStaticBooleanMethodA(m.classID, m.methodID, args) == JNI_TRUE;
            return engine::JniHelper::clearException(env) ? false : value;
        }
        case 'I': {
            const jint value = env->CallStaticIntMethodA(m.classID, m.methodID, args);
            return engine::JniHelper::clearException(env) ? std::int32_t{0} : static_cast<std::int32_t>(value);
        }
        default: {
            auto text = static_cast<jstring>(env->CallStaticObjectMethodA(m.classID, m.methodID, args));
            std::string value;
            if (!engine::JniHelper::clearException(env)) value = engine::JniHelper::jstring2string(text);
            if (text) env->DeleteLocalRef(text);
            return value;
        }
        }
    }
};

}  // namespace

HostBridge& hostBridge()
{
    static JniHostBridge bridge;
    return bridge;
}

}  // namespace host
