// Catches what -Xcheck:jni says. A test JVM started with jniWarningOption() sends all its
// own output through recordJvmOutput, which still prints it and keeps every checked-JNI
// warning; a global test environment then fails the run when any arrived, so a warning
// can never scroll by unnoticed. Header-only: suites that link the library use it too.
#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

namespace testing_support {

inline std::mutex& jniWarningsMutex()
{
    static std::mutex mutex;
    return mutex;
}

inline std::string& jniWarnings()
{
    static std::string text;
    return text;
}

// The JVM's "vfprintf" hook.
extern "C" inline jint JNICALL recordJvmOutput(FILE* stream, const char* format, va_list args)
{
    char text[4096];
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(text, sizeof text, format, copy);
    va_end(copy);
    std::fputs(text, stream ? stream : stderr);
    const std::string line(text);
    if (line.find("WARNING in native method") != std::string::npos ||
        line.find("WARNING: JNI") != std::string::npos) {
        std::lock_guard<std::mutex> lock(jniWarningsMutex());
        jniWarnings() += line;
    }
    return length;
}

inline JavaVMOption jniWarningOption()
{
    JavaVMOption option{};
    option.optionString = const_cast<char*>("vfprintf");
    option.extraInfo = reinterpret_cast<void*>(&recordJvmOutput);
    return option;
}

// Every JVM suite runs one test per process (CTest), so this fails the test that warned.
class JniWarningCheck : public ::testing::Environment {
public:
    void TearDown() override
    {
        std::lock_guard<std::mutex> lock(jniWarningsMutex());
        EXPECT_TRUE(jniWarnings().empty()) << "-Xcheck:jni warned:\n" << jniWarnings();
    }
};

inline ::testing::Environment* const kJniWarningCheck =
    ::testing::AddGlobalTestEnvironment(new JniWarningCheck);

}  // namespace testing_support
