// What the Java host prints: System.out redirected into a byte buffer for as long as one
// of these lives, so a JVM test reads the host's reports. Needs a running JVM and the
// calling thread's env; header-only, so suites that link the library can use it.
#pragma once

#include <jni.h>

#include <string>

#include "engine/platform/JniHelper.h"

namespace testing_support {

class HostOutput {
public:
    explicit HostOutput(JNIEnv* env) : env_(env)
    {
        jclass system = env_->FindClass("java/lang/System");
        jfieldID outField = env_->GetStaticFieldID(system, "out", "Ljava/io/PrintStream;");
        jobject out = env_->GetStaticObjectField(system, outField);
        oldOut_ = env_->NewGlobalRef(out);
        jclass bufferClass = env_->FindClass("java/io/ByteArrayOutputStream");
        jobject made = env_->NewObject(bufferClass, env_->GetMethodID(bufferClass, "<init>", "()V"));
        buffer_ = env_->NewGlobalRef(made);
        jclass printClass = env_->FindClass("java/io/PrintStream");
        jmethodID printInit =
            env_->GetMethodID(printClass, "<init>", "(Ljava/io/OutputStream;ZLjava/lang/String;)V");
        jstring charset = env_->NewStringUTF("UTF-8");
        jobject stream = env_->NewObject(printClass, printInit, buffer_, JNI_TRUE, charset);
        setOut(stream);
        for (jobject local : {static_cast<jobject>(system), out, static_cast<jobject>(bufferClass), made,
                              static_cast<jobject>(printClass), static_cast<jobject>(charset), stream}) {
            env_->DeleteLocalRef(local);
        }
    }
    ~HostOutput()
    {
        setOut(oldOut_);
        env_->DeleteGlobalRef(oldOut_);
        env_->DeleteGlobalRef(buffer_);
    }
    HostOutput(const HostOutput&) = delete;
    HostOutput& operator=(const HostOutput&) = delete;

    // Everything the host printed since the last call.
    std::string take()
    {
        jclass cls = env_->GetObjectClass(buffer_);
        jmethodID toString = env_->GetMethodID(cls, "toString", "(Ljava/lang/String;)Ljava/lang/String;");
        jmethodID reset = env_->GetMethodID(cls, "reset", "()V");
        jstring charset = env_->NewStringUTF("UTF-8");
        auto text = static_cast<jstring>(env_->CallObjectMethod(buffer_, toString, charset));
        env_->ExceptionCheck();  // neither call throws; -Xcheck:jni asks for the check
        env_->CallVoidMethod(buffer_, reset);
        env_->ExceptionCheck();
        std::string out = engine::JniHelper::jstring2string(text);
        env_->DeleteLocalRef(text);
        env_->DeleteLocalRef(charset);
        env_->DeleteLocalRef(cls);
        return out;
    }

private:
    void setOut(jobject stream)
    {
        jclass system = env_->FindClass("java/lang/System");
        env_->CallStaticVoidMethod(system, env_->GetStaticMethodID(system, "setOut", "(Ljava/io/PrintStream;)V"),
                                   stream);
        if (env_->ExceptionCheck()) {  // setOut does not throw for a stream; a failure is loud
            env_->ExceptionDescribe();
            env_->ExceptionClear();
        }
        env_->DeleteLocalRef(system);
    }

    JNIEnv* env_;
    jobject oldOut_ = nullptr;
    jobject buffer_ = nullptr;
};

}  // namespace testing_support
