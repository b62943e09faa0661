// A JVM test of the host bridge: libquiz.so loaded by Java, the desktop host classes on
// the class path, the host's standard output captured, and a headless engine (scheduler,
// log, writable directory) to step. Helpers call the host classes' methods, natives
// included, the way Java code does: by class, name and signature.
#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/jvm/QuizJvm.h"
#include "engine/platform/JniHelper.h"
#include "engine/renderer/Image.h"
#include "support/EngineFixture.h"
#include "support/HostOutput.h"

constexpr const char* kUtils = "com/nerova/AndroidUtils";
constexpr const char* kSocial = "com/nerova/SocialFacebook";

class HostBridgeFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(testing_support::loadQuizLibrary(error)) << error;
        env = engine::JniHelper::getEnv();
        ASSERT_NE(env, nullptr);
        output = std::make_unique<testing_support::HostOutput>(env);
        harness = std::make_unique<testing_support::EngineHarness>();
    }
    void TearDown() override
    {
        harness.reset();
        output.reset();
    }

    static jvalue j(jlong value)
    {
        jvalue v;
        v.j = value;
        return v;
    }
    static jvalue i(jint value)
    {
        jvalue v;
        v.i = value;
        return v;
    }
    static jvalue l(jobject value)
    {
        jvalue v;
        v.l = value;
        return v;
    }

    // Calls a static void method (a native one goes through the JVM's binding by name).
    // A Java exception (an unbound native, for one) fails the test.
    void callJava(const char* cls, const char* name, const char* signature, const std::vector<jvalue>& args)
    {
        jclass found = env->FindClass(cls);
        ASSERT_NE(found, nullptr) << cls;
        jmethodID method = env->GetStaticMethodID(found, name, signature);
        ASSERT_NE(method, nullptr) << cls << "." << name << signature;
        env->CallStaticVoidMethodA(found, method, args.data());
        const bool thrown = env->ExceptionCheck();
        if (thrown) env->ExceptionDescribe();
        env->DeleteLocalRef(found);
        EXPECT_FALSE(thrown) << cls << "." << name;
    }
    void callFacebookCallBack(jlong handle, jint code, const std::string& message)
    {
        jstring text = engine::JniHelper::newStringUTF(message);
        callJava(kSocial, "facebookCallBack", "(JILjava/lang/String;)V", {j(handle), i(code), l(text)});
        env->DeleteLocalRef(text);
    }
    void callImagePickerResult(jlong handle, const std::vector<unsigned char>* bytes)
    {
        jbyteArray array = nullptr;
        if (bytes) {
            array = env->NewByteArray(static_cast<jsize>(bytes->size()));
            env->SetByteArrayRegion(array, 0, static_cast<jsize>(bytes->size()),
                                    reinterpret_cast<const jbyte*>(bytes->data()));
        }
        callJava(kUtils, "imagePickerResult", "(J[B)V", {j(handle), l(array)});
        if (array) env->DeleteLocalRef(array);
    }

    // The encoded PNG of a width x height picture of one grey level, made by the engine.
    std::vector<unsigned char> pngBytes(int width, int height, unsigned char level)
    {
        const std::vector<unsigned char> rgba(static_cast<size_t>(width * height * 4), level);
        engine::Image* source = engine::Image::create();
        EXPECT_TRUE(source->initWithRawData(rgba.data(), width, height, false));
        const std::string file = harness->writablePath() + "picked.png";
        EXPECT_TRUE(source->saveToFile(file));
        std::vector<unsigned char> bytes(std::filesystem::file_size(file));
        FILE* in = std::fopen(file.c_str(), "rb");
        EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), in), bytes.size());
        std::fclose(in);
        return bytes;
    }

    // The whitespace-separated words of one host report, "[host]" dropped.
    static std::vector<std::string> words(const std::string& line)
    {
        std::vector<std::string> out;
        size_t at = 0;
        while (at < line.size()) {
            size_t end = line.find_first_of(" \n", at);
            if (end == std::string::npos) end = line.size();
            if (end > at) out.push_back(line.substr(at, end - at));
            at = end + 1;
        }
        if (!out.empty() && out.front() == "[host]") out.erase(out.begin());
        return out;
    }
    static jlong handleIn(const std::string& word) { return std::strtoll(word.c_str(), nullptr, 10); }

    JNIEnv* env = nullptr;
    std::unique_ptr<testing_support::HostOutput> output;
    std::unique_ptr<testing_support::EngineHarness> harness;
};
