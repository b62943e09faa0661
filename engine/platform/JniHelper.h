// JniHelper: the engine's access to the Java side. It keeps the JavaVM the library runs
// in, hands out a JNIEnv for the calling thread (attaching threads the VM does not know,
// and detaching them when they end), finds static and instance methods by class name from
// any thread, and converts strings between UTF-8 and Java.
//
// The library never starts a JVM itself: the host (or the desktop launcher) owns it and
// gives it here, normally from JNI_OnLoad.
#pragma once

#include <jni.h>

#include <string>

namespace engine {

struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;  // a local reference owned by the caller
    jmethodID methodID = nullptr;
};

class JniHelper {
public:
    // Keeps `vm` (not owned) and, when called on a thread the VM knows, remembers that
    // thread's context class loader for lookups from other threads. Null forgets both.
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The calling thread's env, attaching the thread when needed; null without a VM.
    static JNIEnv* getEnv();
    // Uses the class loader of `object`'s class for classes the default lookup misses
    // (classes of the host application seen from native threads).
    static bool setClassLoaderFrom(jobject object);

    // Fills `info` for a static method, e.g. ("com/nerova/AndroidUtils", "showAds", "()V").
    // False, logged, when the class or method is missing; no Java exception is left pending.
    // info.classID is a new local reference: delete it when done on long-lived native threads.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature);
    static bool getMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                              const char* signature);

    // Java string -> UTF-8 (characters outside the BMP come out as 4-byte sequences); "" for null.
    static std::string jstring2string(jstring text);
    // UTF-8 -> a new local Java string (invalid bytes become U+FFFD); null without a VM.
    static jstring newStringUTF(const std::string& text);

    // Clears and logs a pending Java exception; true when there was one.
    static bool clearException(JNIEnv* env);

private:
    static jclass findClass(JNIEnv* env, const char* className);
    static bool lookUpMethod(JniMethodInfo& info, const char* className, const char* methodName,
                             const char* signature, bool isStatic);
};

}  // namespace engine
