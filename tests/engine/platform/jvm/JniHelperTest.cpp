/*
 * Runs JniHelper against a real JVM inside the test process: it looks up static Java methods,
 * calls them, passes strings both ways and does the same from native threads. The JVM is started
 * once and shared, and SetUp hands it to the helper before each fixture test because the test
 * without a VM sets it to null. After a Java call the tests clear any exception before going on,
 * and they delete the class reference that a successful lookup gave them.
 */
#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/JniHelper.h"
#include "support/JniWarnings.h"

using engine::JniHelper;
using engine::JniMethodInfo;

namespace {

// One JVM per process (a process cannot start a second one); made on first use.
JavaVM* testJvm()
{
    // The lambda runs once, on the first call. If the JVM does not start, null is kept and later
    // calls do not try again, so SetUp stops each fixture test at its first assertion.
    static JavaVM* vm = [] {
        std::string classPath = std::string("-Djava.class.path=") + QUIZ_TEST_CLASSES_DIR;
        JavaVMOption options[3];
        // The option holds a pointer into classPath, which therefore has to live until
        // JNI_CreateJavaVM returns.
        options[0].optionString = classPath.data();
        options[1].optionString = const_cast<char*>("-Xcheck:jni");  // JNI misuse aborts the test
        options[2] = testing_support::jniWarningOption();               // and a warning fails it
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 3;
        args.options = options;
        // An option the JVM does not know makes the start fail instead of being skipped, so the
        // JNI checks cannot drop out unnoticed.
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK) return (JavaVM*)nullptr;
        return created;
    }();
    return vm;
}

class JniHelperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(testJvm(), nullptr);
        JniHelper::setJavaVM(testJvm());
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override { engine::setLogSink(nullptr); }

    bool logged(const std::string& part) const
    {
        for (const auto& line : logLines) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    // Calls probe.JniProbe.<method>(String) -> String through the helper.
    std::string callStringMethod(const char* method, const std::string& argument)
    {
        JniMethodInfo info;
        if (!JniHelper::getStaticMethodInfo(info, "probe/JniProbe", method, "(Ljava/lang/String;)Ljava/lang/String;")) {
            return "<no method>";
        }
        jstring in = JniHelper::newStringUTF(argument);
        auto out = static_cast<jstring>(info.env->CallStaticObjectMethod(info.classID, info.methodID, in));
        // With an exception pending, the returned reference is not usable and most JNI calls are
        // not allowed. Clearing it and using null makes the result an empty string.
        if (JniHelper::clearException(info.env)) out = nullptr;
        std::string result = JniHelper::jstring2string(out);
        // This native code does not return to Java, which is when local references would be freed
        // automatically, so they are deleted by hand.
        info.env->DeleteLocalRef(in);
        info.env->DeleteLocalRef(out);
        info.env->DeleteLocalRef(info.classID);
        return result;
    }

    // Returns the length Java reports for the text, -1 if the method is not found and -2 if the
    // call throws. No Java string has a negative length, so neither can pass for a result.
    int javaLength(const std::string& text)
    {
        JniMethodInfo info;
        if (!JniHelper::getStaticMethodInfo(info, "probe/JniProbe", "length", "(Ljava/lang/String;)I")) return -1;
        jstring in = JniHelper::newStringUTF(text);
        int n = info.env->CallStaticIntMethod(info.classID, info.methodID, in);
        if (JniHelper::clearException(info.env)) n = -2;
        info.env->DeleteLocalRef(in);
        info.env->DeleteLocalRef(info.classID);
        return n;
    }

    std::vector<std::string> logLines;
};

TEST_F(JniHelperTest, CallsAStaticMethodFoundByClassNameAndSignature)
{
    JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, "probe/JniProbe", "add", "(II)I"));
    EXPECT_EQ(info.env, JniHelper::getEnv());
    EXPECT_EQ(info.env->CallStaticIntMethod(info.classID, info.methodID, 2, 40), 42);
    EXPECT_FALSE(JniHelper::clearException(info.env));
    info.env->DeleteLocalRef(info.classID);  // the caller's reference; the cache keeps its own

    // Found again through the cache after the caller dropped its reference.
    JniMethodInfo again;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(again, "probe/JniProbe", "add", "(II)I"));
    EXPECT_EQ(again.env->CallStaticIntMethod(again.classID, again.methodID, -5, 3), -2);
    EXPECT_FALSE(JniHelper::clearException(again.env));
    again.env->DeleteLocalRef(again.classID);
}

TEST_F(JniHelperTest, MissingClassesAndMethodsFailWithALogAndNoPendingException)
{
    JniMethodInfo info;
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, "probe/NoSuchClass", "add", "(II)I"));
    EXPECT_TRUE(logged("probe/NoSuchClass"));
    // The class and the name exist, but the lookup matches the whole signature, and add takes two
    // ints.
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, "probe/JniProbe", "add", "(I)I"));
    EXPECT_TRUE(logged("add(I)I"));
    EXPECT_FALSE(JniHelper::getMethodInfo(info, "probe/JniProbe", "nothing", "()V"));
    EXPECT_EQ(info.methodID, nullptr);
    // A failed JNI class or method lookup leaves a Java exception pending. The helper has to clear
    // it, or the caller's next JNI call would run with it still set.
    EXPECT_FALSE(JniHelper::getEnv()->ExceptionCheck());
}

TEST_F(JniHelperTest, StringsCrossInBothDirectionsAsUtf8)
{
    struct Case {
        std::string text;
        int javaUnits;  // UTF-16 code units Java must see
    };
    // The lengths differ from the byte counts: the Vietnamese text has 17 code units but 22 UTF-8
    // bytes, as à takes two and ế and ớ three each. The last case is built with an explicit size
    // because a zero-terminated string would end after "a".
    const std::vector<Case> cases = {
        {"", 0},
        {"abc", 3},
        {"Xin chào thế giới", 17},
        {"emoji 😀", 8},  // one character outside the BMP: a surrogate pair in Java
        {std::string("a\0b", 3), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(javaLength(c.text), c.javaUnits);
        EXPECT_EQ(callStringMethod("echo", c.text), c.text);
    }
    EXPECT_EQ(callStringMethod("greet", "Lan"), "Xin chào Lan 😀");
    // Bytes that are not UTF-8 arrive as U+FFFD, one per bad byte.
    EXPECT_EQ(callStringMethod("echo", "a\xff\xc3"), "a\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(JniHelper::jstring2string(nullptr), "");
}

TEST_F(JniHelperTest, WorkerThreadsAreAttachedAndDetachedWhenTheyEnd)
{
    JNIEnv* mainEnv = JniHelper::getEnv();
    jobject workerThread = nullptr;
    int sum = 0;
    bool wasDetached = false;
    std::thread worker([&] {
        JNIEnv* probe = nullptr;
        // Asked before any helper call, this shows that the thread starts out unattached, so the
        // lookup below can succeed only if the helper attaches it.
        wasDetached = testJvm()->GetEnv(reinterpret_cast<void**>(&probe), JNI_VERSION_1_6) == JNI_EDETACHED;
        JniMethodInfo info;
        if (JniHelper::getStaticMethodInfo(info, "probe/JniProbe", "add", "(II)I")) {
            sum = info.env->CallStaticIntMethod(info.classID, info.methodID, 20, 22);
            JniHelper::clearException(info.env);
            info.env->DeleteLocalRef(info.classID);
        }
        if (JniHelper::getStaticMethodInfo(info, "probe/JniProbe", "currentThread", "()Ljava/lang/Thread;")) {
            jobject thread = info.env->CallStaticObjectMethod(info.classID, info.methodID);
            JniHelper::clearException(info.env);
            // A local reference is valid only in its own thread and ends with the detach. The
            // global one lets the main thread look at the Java thread object afterwards.
            workerThread = info.env->NewGlobalRef(thread);
            info.env->DeleteLocalRef(thread);
            info.env->DeleteLocalRef(info.classID);
        }
    });
    // Once join returns, the worker's writes to the captured variables can be read without a lock,
    // and its work at thread end is done.
    worker.join();
    EXPECT_TRUE(wasDetached);
    EXPECT_EQ(sum, 42);
    ASSERT_NE(workerThread, nullptr);

    jclass threadClass = mainEnv->FindClass("java/lang/Thread");
    jmethodID isAlive = mainEnv->GetMethodID(threadClass, "isAlive", "()Z");
    // Java counts an attached native thread as alive until it is detached, so a missed detach
    // would give true here.
    EXPECT_FALSE(mainEnv->CallBooleanMethod(workerThread, isAlive));  // detached at thread end
    EXPECT_FALSE(JniHelper::clearException(mainEnv));
    mainEnv->DeleteGlobalRef(workerThread);
    mainEnv->DeleteLocalRef(threadClass);
}

TEST_F(JniHelperTest, ClassesOfAnotherLoaderAreFoundFromNativeThreadsThroughTheKeptLoader)
{
    const char* isolated = "probe/isolated/IsolatedProbe";
    // Each call uses a new native thread, which has no Java caller whose class loader a plain JNI
    // class lookup could use. The result stays -1 if the class is not found.
    auto answerFromWorker = [&] {
        int answer = -1;
        std::thread worker([&] {
            JniMethodInfo info;
            if (JniHelper::getStaticMethodInfo(info, isolated, "answer", "()I")) {
                answer = info.env->CallStaticIntMethod(info.classID, info.methodID);
                JniHelper::clearException(info.env);
                info.env->DeleteLocalRef(info.classID);
            }
        });
        worker.join();
        return answer;
    };
    EXPECT_EQ(answerFromWorker(), -1);  // not on the class path

    JniMethodInfo make;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(make, "probe/JniProbe", "makeIsolated",
                                               "(Ljava/lang/String;)Ljava/lang/Object;"));
    jstring dir = JniHelper::newStringUTF(QUIZ_TEST_ISOLATED_CLASSES_DIR);
    jobject object = make.env->CallStaticObjectMethod(make.classID, make.methodID, dir);
    ASSERT_FALSE(JniHelper::clearException(make.env));
    ASSERT_NE(object, nullptr);
    // From here on lookups can also go through the loader taken from this object. The test drops
    // its own references next, so the helper cannot depend on them.
    ASSERT_TRUE(JniHelper::setClassLoaderFrom(object));
    make.env->DeleteLocalRef(object);
    make.env->DeleteLocalRef(dir);
    make.env->DeleteLocalRef(make.classID);

    // The same lookup that failed before now gives 42, so the earlier failure must not be
    // remembered.
    EXPECT_EQ(answerFromWorker(), 42);
}

// Uses no fixture, so no JVM is started for it. Setting null drops any VM an earlier test handed
// over, whichever order the tests run in.
TEST(JniHelperWithoutVm, EveryCallFailsQuietlyWithNull)
{
    JniHelper::setJavaVM(nullptr);
    EXPECT_EQ(JniHelper::getEnv(), nullptr);
    JniMethodInfo info;
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, "probe/JniProbe", "add", "(II)I"));
    EXPECT_EQ(JniHelper::newStringUTF("x"), nullptr);
}

}  // namespace
