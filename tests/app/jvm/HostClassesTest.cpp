// The desktop host classes as the library meets them: every host method the bridge names
// exists with its signature, and the library's own calls (NativeUtils) reach them with
// their arguments intact, reported on the host's standard output.
#include <gtest/gtest.h>
#include <jni.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/JniHelper.h"
#include "host/NativeUtils.h"
#include "support/HostOutput.h"
#include "QuizJvm.h"

namespace {

// Checks the bridge between the native library and the Java host from both sides, inside a real
// JVM. The fixture loads the library, takes the JNI environment and captures what the host prints.
// One test only looks up static methods by class, name and signature, without calling them. The
// other calls NativeUtils and compares the captured text with what the host should have reported,
// draining the capture after each call so that cases do not mix.
class HostClassesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        // A fatal failure here or below ends SetUp and keeps the test body from running, so the
        // tests use env and output without checking them again.
        ASSERT_TRUE(testing_support::loadQuizLibrary(error)) << error;
        env = engine::JniHelper::getEnv();
        ASSERT_NE(env, nullptr);
        output = std::make_unique<testing_support::HostOutput>(env);
        // Links open with a command that does nothing, not the machine's browser.
        testing_support::setJavaProperty(env, "quiz.browser", "true");
    }
    // Runs even when SetUp stopped early; resetting the still empty pointer then does nothing.
    void TearDown() override { output.reset(); }

    // Everything the host printed since the last call.
    std::string takeOutput() { return output->take(); }

    // Valid only on the thread it was obtained on, as JNI requires, so the tests use it from their
    // own thread.
    JNIEnv* env = nullptr;
    std::unique_ptr<testing_support::HostOutput> output;
};

TEST_F(HostClassesTest, EveryHostMethodAndNativeOfTheBridgeExistsWithItsSignature)
{
    struct Method {
        const char* cls;
        const char* name;
        // JNI descriptor, parameter types in parentheses and then the return type:
        // "(Ljava/lang/String;J)V" takes a String and a long and returns nothing. An int (I) in
        // place of a long (J) is a different method, and the lookup would fail.
        const char* signature;
    };
    // JNI lookups take class names with slashes, not dots.
    const char* utils = "com/nerova/AndroidUtils";
    const char* social = "com/nerova/SocialFacebook";
    // The signature is part of the key: sendSMS is listed twice, once for each overload. The class
    // matters as well, since facebookLogin is looked up on SocialFacebook but facebookLogout on
    // AndroidUtils.
    const std::vector<Method> methods = {
        {utils, "isSignedIn", "()Z"},
        {utils, "gameServicesSignIn", "()V"},
        {utils, "gameServicesSignOut", "()V"},
        {utils, "submitScore", "(Ljava/lang/String;J)V"},
        {utils, "unlockAchievement", "(Ljava/lang/String;)V"},
        {utils, "incrementAchievement", "(Ljava/lang/String;I)V"},
        {utils, "showAchievements", "()V"},
        {utils, "showLeaderboards", "()V"},
        {utils, "showLeaderboard", "(Ljava/lang/String;)V"},
        {utils, "initAd", "(Ljava/lang/String;Ljava/lang/String;Z)V"},
        {utils, "showBanner", "()V"},
        {utils, "hideBanner", "()V"},
        {utils, "showBannerTop", "()V"},
        {utils, "showBannerBottom", "()V"},
        {utils, "openMarket", "()V"},
        {utils, "loadAd", "()V"},
        {utils, "onBackPressed", "()V"},
        {utils, "openURL", "(Ljava/lang/String;)V"},
        {utils, "showMessage", "(Ljava/lang/String;)V"},
        {utils, "getDeviceAttrByKey", "(Ljava/lang/String;)Ljava/lang/String;"},
        {utils, "getVersionCode", "()I"},
        {utils, "getPackageName", "()Ljava/lang/String;"},
        {utils, "getVersionName", "()Ljava/lang/String;"},
        {utils, "getAppName", "()Ljava/lang/String;"},
        {utils, "postOnFacebook", "(Ljava/lang/String;)V"},
        {utils, "sendSMS", "(Ljava/lang/String;Ljava/lang/String;)V"},
        {utils, "sendSMS",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
         "Ljava/lang/String;JJ)V"},
        {utils, "showConfirmDialog",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;JJ)V"},
        {utils, "rate", "()V"},
        {utils, "showLocalNotification", "(Ljava/lang/String;Ljava/lang/String;II)V"},
        {utils, "cancelLocalNotification", "(I)V"},
        {utils, "isLoginFacebook", "()Z"},
        {utils, "publicPhoto", "(JLjava/lang/String;)V"},
        {utils, "showVideo", "(J)V"},
        {social, "facebookLogin", "(J)V"},
        {utils, "facebookLogout", "(J)V"},
        {utils, "publicFeed", "(JLjava/lang/String;)V"},
        {utils, "publicStory", "(J)V"},
        {utils, "publicScore", "(JI)V"},
        {utils, "getFriends", "(J)V"},
        {utils, "invite", "(JLjava/lang/String;)V"},
        {utils, "openImage", "(J)V"},
        // The entry points the host calls back through.
        {utils, "nativeVideoCompleted", "(J)V"},
        {utils, "nativeExecuteCallFunc", "(J)V"},
        {utils, "nativeRetain", "(J)V"},
        {utils, "nativeRelease", "(J)V"},
        {utils, "imagePickerResult", "(J[B)V"},
        {social, "facebookCallBack", "(JILjava/lang/String;)V"},
    };
    for (const Method& m : methods) {
        engine::JniMethodInfo info;
        // EXPECT rather than ASSERT, so one run reports every method that is missing or has
        // another signature.
        EXPECT_TRUE(engine::JniHelper::getStaticMethodInfo(info, m.cls, m.name, m.signature))
            << m.cls << "." << m.name << m.signature;
        // The lookup hands back a local reference to the class. No return to Java frees it during
        // this loop, so each is dropped here instead of piling up over the table.
        if (info.classID) env->DeleteLocalRef(info.classID);
    }
}

TEST_F(HostClassesTest, TheLibrarysCallsReachTheDesktopHostWithTheirArguments)
{
    struct Case {
        // May hold an EXPECT of its own, so a getter's case checks the value returned to native
        // code as well as the line the host printed.
        std::function<void()> call;
        std::string reported;  // what the host prints, in order
        bool prefixOnly = false;  // the rest of the line depends on the machine
    };
    // Some calls report more than their own name: loadAd, showAd and onBackPressed each hide the
    // banner first, and showAd then reports loadAd. An empty URL must print nothing at all, while
    // a web link prints the call and then the browser's line.
    const std::vector<Case> cases = {
        {[] { NativeUtils::showMessage("Xin chào, 1 000 000 đồng"); }, "[host] showMessage Xin chào, 1 000 000 đồng\n"},
        {[] { NativeUtils::submitScore("ladder", -5); }, "[host] submitScore ladder -5\n"},
        {[] { NativeUtils::incrementAchievement("streak", 3); }, "[host] incrementAchievement streak 3\n"},
        {[] { NativeUtils::initAd("banner-id", "video-id", true); }, "[host] initAd banner-id video-id true\n"},
        {[] { NativeUtils::loadAd(); }, "[host] hideBanner\n[host] loadAd\n"},
        {[] { NativeUtils::showAd(); }, "[host] hideBanner\n[host] loadAd\n"},
        {[] { NativeUtils::onBackPressed(); }, "[host] hideBanner\n[host] onBackPressed\n"},
        {[] { NativeUtils::openURL(""); }, ""},
        {[] { NativeUtils::openURL("https://example.org/a?b=c"); }, "[host] openURL https://example.org/a?b=c\nopened in the browser: https://example.org/a?b=c\n"},
        {[] { NativeUtils::sendSMS("113", "xin chào"); }, "[host] sendSMS 113 xin chào\n"},
        {[] { NativeUtils::showLocalNotification("Quiz", "Play", 60, 7); }, "[host] showLocalNotification Quiz | Play 60 7\n"},
        {[] { NativeUtils::cancelLocalNotification(9); }, "[host] cancelLocalNotification 9\n"},
        {[] { EXPECT_EQ(NativeUtils::getVersionCode(), 1); }, "[host] getVersionCode -> 1\n"},
        {[] { EXPECT_EQ(NativeUtils::getPackageName(), "com.nerova.quiz"); }, "[host] getPackageName\n"},
        {[] { EXPECT_FALSE(NativeUtils::isSignedIn()); }, "[host] isSignedIn -> false\n"},
        {[] { EXPECT_FALSE(NativeUtils::getDeviceName().empty()); }, "[host] getDeviceAttrByKey DeviceName -> ", true},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        cases[i].call();
        // Taken straight after the call, so the host must have printed its lines by the time the
        // call returns.
        const std::string out = takeOutput();
        if (cases[i].prefixOnly) {
            // rfind with position 0 can match only at the start, so this is a prefix test; the
            // device name that follows differs between machines.
            EXPECT_EQ(out.rfind(cases[i].reported, 0), 0u) << "case " << i << ": " << out;
        } else {
            EXPECT_EQ(out, cases[i].reported) << "case " << i;
        }
    }

    // A dialog's two buttons cross as handles the host keeps.
    NativeUtils::showConfirmDialog("Thoát?", "Bấm lần nữa", "Có", "Không", [] {}, [] {});
    // The loop emptied the capture after its last case, so this holds the dialog's output alone.
    const std::string dialog = takeOutput();
    // Only the text up to the button labels is fixed; the handles after it change from run to run.
    EXPECT_EQ(dialog.rfind("[host] showConfirmDialog Thoát? | Bấm lần nữa [Có] [Không] ", 0), 0u) << dialog;
    // A zero standing between spaces would be a null handle. The search covers the whole line, so
    // the title, message and labels used above must not contain " 0 " themselves.
    EXPECT_EQ(dialog.find(" 0 "), std::string::npos) << dialog;
}

}  // namespace
