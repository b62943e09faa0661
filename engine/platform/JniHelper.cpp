/*
 * Connects native code to a Java VM through one shared, mutex-guarded record of the VM, a fallback
 * class loader and the classes found so far. A method lookup passes through lookUpMethod, which
 * takes an env from getEnv, a class from findClass, and fills the caller's info only when all of
 * that succeeds. setJavaVM has to come first, because getEnv gives null until a VM is set. The
 * mutex is not recursive, so code holding it must not call getEnv or getJavaVM.
 */
#include "engine/platform/JniHelper.h"

#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

// classLoader and loadClass are set and cleared together under the mutex. The references are
// global because a local one is valid only on the thread that made it, while these serve every
// thread.
struct JniState {
    std::mutex mutex;
    JavaVM* vm = nullptr;
    jobject classLoader = nullptr;  // global reference
    jmethodID loadClass = nullptr;
    std::unordered_map<std::string, jclass> classes;  // global references, by slashed name
};

// The function-local static is built on first use, so a call from JNI_OnLoad does not depend on
// the order of static initialisation.
JniState& state()
{
    static JniState s;
    return s;
}

// Detaches the thread at its end when this helper attached it; the VM refuses to shut
// down cleanly while native threads stay attached.
struct ThreadAttachment {
    JavaVM* vm = nullptr;
    ~ThreadAttachment()
    {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local ThreadAttachment tAttachment;

// Drops the class loader and cached classes; called with the state locked.
void forgetReferences(JniState& s, JNIEnv* env)
{
    // Without an env no reference can be deleted, so the pointers are only dropped. setJavaVM
    // passes null when its thread is unknown to the old VM.
    if (env) {
        if (s.classLoader) env->DeleteGlobalRef(s.classLoader);
        for (auto& entry : s.classes) env->DeleteGlobalRef(entry.second);
    }
    s.classLoader = nullptr;
    s.loadClass = nullptr;
    s.classes.clear();
}

// Keeps `loader` (a local reference) as the fallback class loader; state locked.
bool keepClassLoader(JniState& s, JNIEnv* env, jobject loader)
{
    if (!loader) return false;
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    if (!loaderClass) {
        JniHelper::clearException(env);
        return false;
    }
    // The ID is taken from the base class, yet the call dispatches virtually, so it fits whatever
    // loader subclass is kept.
    jmethodID loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    env->DeleteLocalRef(loaderClass);
    if (!loadClass) {
        JniHelper::clearException(env);
        return false;
    }
    // The old loader goes only after the method lookup has succeeded, so a failure leaves the
    // previous one usable.
    if (s.classLoader) env->DeleteGlobalRef(s.classLoader);
    s.classLoader = env->NewGlobalRef(loader);
    s.loadClass = loadClass;
    return true;
}

// Returns a new local reference that the caller deletes, or null when the thread has no context
// loader or a call throws.
jobject contextClassLoader(JNIEnv* env)
{
    jclass threadClass = env->FindClass("java/lang/Thread");
    if (!threadClass) return nullptr;
    jmethodID current = env->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;");
    jmethodID getLoader = env->GetMethodID(threadClass, "getContextClassLoader", "()Ljava/lang/ClassLoader;");
    jobject loader = nullptr;
    if (current && getLoader) {
        jobject thread = env->CallStaticObjectMethod(threadClass, current);
        // A pending exception must be cleared before the next ordinary JNI call, so it is tested
        // ahead of using the thread object.
        if (!JniHelper::clearException(env) && thread) {
            loader = env->CallObjectMethod(thread, getLoader);
            if (JniHelper::clearException(env)) loader = nullptr;
        }
        if (thread) env->DeleteLocalRef(thread);
    }
    JniHelper::clearException(env);
    env->DeleteLocalRef(threadClass);
    return loader;
}

// JNI's own UTF functions use "modified UTF-8" (surrogate pairs as two 3-byte sequences,
// NUL as two bytes), so the conversions go through UTF-16 instead, with the engine's one
// UTF-8 decoder and encoder.
std::string utf16ToUtf8(const jchar* chars, size_t length)
{
    std::string out;
    out.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        char32_t c = chars[i];
        // The bound on i + 1 keeps a high surrogate at the very end from reading past the text; it
        // then falls to the lone-surrogate case.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length && chars[i + 1] >= 0xDC00 && chars[i + 1] <= 0xDFFF) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600. The extra step of i skips the low half.
            c = 0x10000 + ((c - 0xD800) << 10) + (chars[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;  // a lone surrogate
        }
        utf8::append(out, c);
    }
    return out;
}

std::u16string utf8ToUtf16(const std::string& text)
{
    std::u16string out;
    out.reserve(text.size());
    for (char32_t c : utf8::decode(text)) {
        if (c >= 0x10000) {
            // The reverse split: 0x1F600 becomes 0xF600, whose upper bits 0x3D give D83D and whose
            // lower ten bits 0x200 give DE00.
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm)
{
    JniState& s = state();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        // Setting the same VM again keeps the loader and the cached classes.
        if (s.vm == vm) return;
        if (s.vm) {
            JNIEnv* oldEnv = nullptr;
            // GetEnv only asks and never attaches. The references belong to the old VM, so they
            // are released through its env before vm is replaced.
            if (s.vm->GetEnv(reinterpret_cast<void**>(&oldEnv), JNI_VERSION_1_6) != JNI_OK) oldEnv = nullptr;
            forgetReferences(s, oldEnv);
        }
        s.vm = vm;
    }
    if (!vm) return;
    // Only a thread the VM already knows has a meaningful context class loader.
    JNIEnv* env = nullptr;
    // The lock is free from here until the loader is stored, so no Java code runs while it is
    // held.
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK || !env) return;
    jobject loader = contextClassLoader(env);
    if (loader) {
        std::lock_guard<std::mutex> lock(s.mutex);
        keepClassLoader(s, env, loader);
        env->DeleteLocalRef(loader);
    }
}

JavaVM* JniHelper::getJavaVM()
{
    JniState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.vm;
}

JNIEnv* JniHelper::getEnv()
{
    JavaVM* vm = getJavaVM();
    if (!vm) {
        log("JniHelper: no JavaVM set");
        return nullptr;
    }
    JNIEnv* env = nullptr;
    jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_OK) return env;
    if (status != JNI_EDETACHED) {
        log("JniHelper: GetEnv failed (%d)", static_cast<int>(status));
        return nullptr;
    }
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        log("JniHelper: cannot attach the thread to the JavaVM");
        return nullptr;
    }
    // Set only after an attach made here. Threads the VM already knew returned earlier and keep a
    // null vm, so their end does not detach them.
    tAttachment.vm = vm;
    return env;
}

// Asks the object's class for its loader and keeps it in place of the earlier one. Classes of the
// bootstrap loader, such as java.lang.String, report null; the result is then false and the
// earlier loader stays.
bool JniHelper::setClassLoaderFrom(jobject object)
{
    JNIEnv* env = getEnv();
    if (!env || !object) return false;
    jclass objectClass = env->GetObjectClass(object);
    jclass classClass = env->FindClass("java/lang/Class");
    jmethodID getLoader =
        classClass ? env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;") : nullptr;
    jobject loader = getLoader ? env->CallObjectMethod(objectClass, getLoader) : nullptr;
    if (clearException(env)) loader = nullptr;
    if (classClass) env->DeleteLocalRef(classClass);
    env->DeleteLocalRef(objectClass);
    if (!loader) {
        log("JniHelper: the object's class has no class loader");
        return false;
    }
    JniState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    bool kept = keepClassLoader(s, env, loader);
    env->DeleteLocalRef(loader);
    return kept;
}

// The result doubles as a test of whether the preceding call threw, in which case its return value
// must not be used.
bool JniHelper::clearException(JNIEnv* env)
{
    if (!env || !env->ExceptionCheck()) return false;
    env->ExceptionDescribe();  // prints the Java stack to stderr, then clears
    env->ExceptionClear();
    return true;
}

// Cached global class, else FindClass (right on threads with Java frames), else the kept
// class loader (right on native threads, where FindClass only sees the system classes).
jclass JniHelper::findClass(JNIEnv* env, const char* className)
{
    JniState& s = state();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        auto it = s.classes.find(className);
        // The local reference is made under the lock, so another thread cannot delete the global
        // one in between. On every successful path the caller owns the returned local reference.
        if (it != s.classes.end()) return static_cast<jclass>(env->NewLocalRef(it->second));
    }
    jclass found = env->FindClass(className);
    if (!found) {
        env->ExceptionClear();  // ClassNotFound here is expected; the loader may know it
        jobject loader = nullptr;
        jmethodID loadClass = nullptr;
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            // A local reference keeps the loader alive after the lock is released, even if another
            // thread replaces it during the call.
            if (s.classLoader) loader = env->NewLocalRef(s.classLoader);
            loadClass = s.loadClass;
        }
        if (loader) {
            // FindClass takes slashes but loadClass takes dots: "com/nerova/AndroidUtils" becomes
            // "com.nerova.AndroidUtils".
            std::string dotted(className);
            for (char& c : dotted) {
                if (c == '/') c = '.';
            }
            jstring name = env->NewStringUTF(dotted.c_str());
            found = static_cast<jclass>(env->CallObjectMethod(loader, loadClass, name));
            if (env->ExceptionCheck()) {
                env->ExceptionClear();
                found = nullptr;
            }
            env->DeleteLocalRef(name);
            env->DeleteLocalRef(loader);
        }
    }
    if (!found) {
        log("JniHelper: class %s not found", className);
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(s.mutex);
    // The lock was free during the lookup, so another thread may have cached the class already;
    // checking again avoids a second global reference that nothing would delete.
    if (s.classes.find(className) == s.classes.end()) {
        s.classes.emplace(className, static_cast<jclass>(env->NewGlobalRef(found)));
    }
    return found;
}

bool JniHelper::lookUpMethod(JniMethodInfo& info, const char* className, const char* methodName,
                             const char* signature, bool isStatic)
{
    if (!className || !methodName || !signature) return false;
    JNIEnv* env = getEnv();
    if (!env) return false;
    jclass cls = findClass(env, className);
    if (!cls) return false;
    // Static and instance methods are looked up separately, so asking for the wrong kind fails
    // even when name and signature match.
    jmethodID method = isStatic ? env->GetStaticMethodID(cls, methodName, signature)
                                : env->GetMethodID(cls, methodName, signature);
    if (!method) {
        // A failed lookup leaves a Java exception pending, which would upset the caller's next JNI
        // call.
        env->ExceptionClear();
        log("JniHelper: %smethod %s%s of %s not found", isStatic ? "static " : "", methodName,
            signature, className);
        env->DeleteLocalRef(cls);
        return false;
    }
    info.env = env;
    info.classID = cls;
    info.methodID = method;
    return true;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature)
{
    return lookUpMethod(info, className, methodName, signature, true);
}

bool JniHelper::getMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                              const char* signature)
{
    return lookUpMethod(info, className, methodName, signature, false);
}

std::string JniHelper::jstring2string(jstring text)
{
    if (!text) return std::string();
    JNIEnv* env = getEnv();
    if (!env) return std::string();
    const jsize length = env->GetStringLength(text);
    // Until the release, this thread must make no other JNI calls and must not block. The
    // conversion between the two only touches native memory.
    const jchar* chars = env->GetStringCritical(text, nullptr);
    if (!chars) {
        clearException(env);
        return std::string();
    }
    std::string out = utf16ToUtf8(chars, static_cast<size_t>(length));
    env->ReleaseStringCritical(text, chars);
    return out;
}

jstring JniHelper::newStringUTF(const std::string& text)
{
    JNIEnv* env = getEnv();
    if (!env) return nullptr;
    std::u16string units = utf8ToUtf16(text);
    // The length is passed explicitly in UTF-16 units, so embedded NULs survive and no terminator
    // is needed.
    jstring result = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (!result) clearException(env);
    return result;
}

}  // namespace engine
