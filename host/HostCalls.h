// HostCalls: one routine per call shape into a static method of a host class. A method
// that cannot be found makes the call do nothing and answer the neutral value (nothing,
// 0, false, ""); text arguments become Java strings that are deleted after the call.
#pragma once

#include <jni.h>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Trace.h"
#include "engine/platform/JniHelper.h"

namespace host {

namespace detail {

// Java strings made for one call, deleted when it ends.
class LocalStrings {
public:
    explicit LocalStrings(JNIEnv* env) : env_(env) {}
    ~LocalStrings()
    {
        for (jobject s : made_) env_->DeleteLocalRef(s);
    }
    jstring add(const std::string& text)
    {
        jstring s = engine::JniHelper::newStringUTF(text);
        made_.push_back(s);
        return s;
    }

private:
    JNIEnv* env_;
    std::vector<jobject> made_;
};

// The host may name a class with dots ("com.nerova.SocialFacebook"); JNI's lookup takes
// the binary name with slashes.
inline std::string jniClassName(const char* className)
{
    std::string name(className ? className : "");
    for (char& c : name) {
        if (c == '.') c = '/';
    }
    return name;
}

template <class A>
auto toJava(LocalStrings& strings, A&& arg)
{
    if constexpr (std::is_convertible_v<A, std::string>) {
        return strings.add(std::string(std::forward<A>(arg)));
    } else {
        return std::forward<A>(arg);
    }
}

}  // namespace detail

// Calls a static method returning R (void, bool, int or std::string).
template <class R, class... Args>
R callStatic(const char* className, const char* method, const char* signature, Args&&... args)
{
    if (engine::TraceSink* t = engine::traceSink()) t->record("host", {{"class", className}, {"method", method}, {"args", engine::traceList(args...)}});
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, detail::jniClassName(className).c_str(), method,
                                                signature)) {
        if constexpr (!std::is_void_v<R>) return R{};
        else return;
    }
    JNIEnv* env = info.env;
    detail::LocalStrings strings(env);
    auto call = [&](auto... javaArgs) {
        if constexpr (std::is_void_v<R>) {
            env->CallStaticVoidMethod(info.classID, info.methodID, javaArgs...);
        } else if constexpr (std::is_same_v<R, bool>) {
            return env->CallStaticBooleanMethod(info.classID, info.methodID, javaArgs...) == JNI_TRUE;
        } else if constexpr (std::is_same_v<R, int>) {
            return static_cast<int>(env->CallStaticIntMethod(info.classID, info.methodID, javaArgs...));
        } else {
            static_assert(std::is_same_v<R, std::string>, "unsupported host return type");
            auto result = static_cast<jstring>(
                env->CallStaticObjectMethod(info.classID, info.methodID, javaArgs...));
            // A method that threw answers "": the exception is cleared before the result is
            // touched, as JNI requires.
            std::string text;
            if (!engine::JniHelper::clearException(env)) text = engine::JniHelper::jstring2string(result);
            if (result) env->DeleteLocalRef(result);
            return text;
        }
    };
    if constexpr (std::is_void_v<R>) {
        call(detail::toJava(strings, std::forward<Args>(args))...);
        engine::JniHelper::clearException(env);
        env->DeleteLocalRef(info.classID);
    } else {
        R result = call(detail::toJava(strings, std::forward<Args>(args))...);
        if (engine::JniHelper::clearException(env)) result = R{};
        env->DeleteLocalRef(info.classID);
        return result;
    }
}

}  // namespace host
