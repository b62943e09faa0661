// The JVM of a test process and libquiz.so loaded into it through System.load, as the
// launcher does. A process has one JVM, and the library's start-up hook runs once, on
// the first load; later calls answer what the first one did.
#pragma once

#include <string>

#include "desktop/launcher/JvmHost.h"
#include "support/JniWarnings.h"

namespace testing_support {

// Started on first use with the desktop host classes on the class path; null on failure.
inline desktop::JvmHost* quizJvm()
{
    static desktop::JvmHost host;
    static const bool started =
        host.start(QUIZ_HOST_CLASSES_DIR, {"-Xcheck:jni"}, {jniWarningOption()});
    return started ? &host : nullptr;
}

inline bool& quizLibraryLoaded()
{
    static bool loaded = false;
    return loaded;
}

// Has Java load libquiz.so (the hook runs the first time). False with the reason in `error`.
inline bool loadQuizLibrary(std::string& error)
{
    desktop::JvmHost* host = quizJvm();
    if (!host) {
        error = "the JVM did not start";
        return false;
    }
    if (!host->loadLibrary(QUIZ_LIBRARY_PATH)) {
        error = host->error();
        return false;
    }
    quizLibraryLoaded() = true;
    return true;
}

// Sets a Java system property in the running VM (the desktop host reads its settings there).
inline void setJavaProperty(JNIEnv* env, const std::string& key, const std::string& value)
{
    jclass system = env->FindClass("java/lang/System");
    jmethodID set = env->GetStaticMethodID(system, "setProperty", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
    jstring k = env->NewStringUTF(key.c_str());
    jstring v = env->NewStringUTF(value.c_str());
    jobject old = env->CallStaticObjectMethod(system, set, k, v);
    if (env->ExceptionCheck()) env->ExceptionClear();
    for (jobject local : {static_cast<jobject>(system), static_cast<jobject>(k), static_cast<jobject>(v), old}) {
        if (local) env->DeleteLocalRef(local);
    }
}

}  // namespace testing_support
