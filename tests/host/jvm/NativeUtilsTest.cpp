// The outgoing side of the host bridge against the desktop host: the calls that hand the
// host a handler, what crosses (argument order, handles), and the replies coming back.
#include <gtest/gtest.h>
#include <jni.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/backend/EglBackend.h"
#include "engine/renderer/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "host/HandleRegistry.h"
#include "host/NativeUtils.h"
#include "HostBridgeFixture.h"

namespace {

class NativeUtilsTest : public HostBridgeFixture {
protected:
    bool hasStatic(const char* cls, const char* name, const char* signature)
    {
        jclass found = env->FindClass(cls);
        jmethodID method = found ? env->GetStaticMethodID(found, name, signature) : nullptr;
        env->ExceptionClear();
        if (found) env->DeleteLocalRef(found);
        return method != nullptr;
    }
};

TEST_F(NativeUtilsTest, SocialCallsPassAFreshHandleFirstAndItsHolderReceivesTheReplies)
{
    struct Reply {
        int code = 0;
        std::string message;
        int calls = 0;
    };
    struct Case {
        std::function<void(const SocialHandler&)> call;
        std::vector<std::string> reported;  // the report after the handle
        const char* hostClass;               // the only class with that method
        const char* method;
    };
    const std::vector<Case> cases = {
        {[](const SocialHandler& h) { NativeUtils::facebookLogin(h); }, {}, kSocial, "facebookLogin"},
        {[](const SocialHandler& h) { NativeUtils::facebookLogout(h); }, {}, kUtils, "facebookLogout"},
        {[](const SocialHandler& h) { NativeUtils::publicFeed("Tôi được 15 điểm", h); }, {"Tôi", "được", "15", "điểm"},
         kUtils, "publicFeed"},
        {[](const SocialHandler& h) { NativeUtils::publicStory(h); }, {}, kUtils, "publicStory"},
        {[](const SocialHandler& h) { NativeUtils::publicScore(-250, h); }, {"-250"}, kUtils, "publicScore"},
        {[](const SocialHandler& h) { NativeUtils::getFriends(h); }, {}, kUtils, "getFriends"},
        {[](const SocialHandler& h) { NativeUtils::invite("Chơi cùng nhé", h); }, {"Chơi", "cùng", "nhé"}, kUtils,
         "invite"},
    };
    std::vector<jlong> seen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        const char* other = c.hostClass == kUtils ? kSocial : kUtils;
        ASSERT_FALSE(hasStatic(other, c.method, "(J)V") || hasStatic(other, c.method, "(JLjava/lang/String;)V") ||
                     hasStatic(other, c.method, "(JI)V"))
            << "the report below would not tell the classes apart";

        Reply reply;
        c.call([&](int code, const std::string& message) {
            reply.code = code;
            reply.message = message;
            ++reply.calls;
        });
        const std::vector<std::string> said = words(output->take());
        ASSERT_GE(said.size(), 2u);
        EXPECT_EQ(said[0], c.method);
        const jlong handle = handleIn(said[1]);
        EXPECT_TRUE(host::HandleRegistry::getInstance().contains(handle));
        EXPECT_EQ(std::vector<std::string>(said.begin() + 2, said.end()), c.reported);
        for (jlong earlier : seen) EXPECT_NE(handle, earlier);
        seen.push_back(handle);

        // The holder stays for every reply; each reaches the handler as sent.
        callFacebookCallBack(handle, 3, "Đã gửi 😀");
        callFacebookCallBack(handle, -1, "");
        EXPECT_EQ(reply.calls, 0);  // the replies reach the handler on the main thread's next frame
        harness->step();
        EXPECT_EQ(reply.calls, 2);
        EXPECT_EQ(reply.code, -1);
        EXPECT_EQ(reply.message, "");
        callFacebookCallBack(handle, 0, "Xong rồi 😀");
        harness->step();
        EXPECT_EQ(reply.code, 0);
        EXPECT_EQ(reply.message, "Xong rồi 😀");
    }
}

TEST_F(NativeUtilsTest, AnEmptySocialHandlerIgnoresItsReplies)
{
    NativeUtils::getFriends(SocialHandler());
    const std::vector<std::string> said = words(output->take());
    ASSERT_EQ(said.size(), 2u);
    callFacebookCallBack(handleIn(said[1]), 1, "ok");
    harness->step();
    EXPECT_TRUE(host::HandleRegistry::getInstance().contains(handleIn(said[1])));
}

TEST_F(NativeUtilsTest, TheDesktopEndsAVideoAtOnceAndEveryEndRunsTheFunction)
{
    int done = 0;
    NativeUtils::showVideo([&] { ++done; });
    EXPECT_EQ(done, 0);  // the end the desktop reports at once arrives on the next frame
    harness->step();
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(harness->logContains("StartAppCallBack "));
    const std::vector<std::string> said = words(output->take());
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0], "showVideo");

    // The holder is never freed: a host reporting the end again is answered again.
    callJava(kUtils, "nativeVideoCompleted", "(J)V", {j(handleIn(said[1]))});
    harness->step();
    EXPECT_EQ(done, 2);

    // An empty function is logged and does nothing.
    NativeUtils::showVideo({});
    EXPECT_EQ(words(output->take()).at(0), "showVideo");
}

TEST_F(NativeUtilsTest, TheDesktopDialogChoosesYesAndTheOtherHandleStaysValidUntilTheFrameEnds)
{
    int yes = 0;
    NativeUtils::showConfirmDialog("Thoát?", "Bấm lần nữa", "Có", "Không", [&] { ++yes; }, {});
    const std::vector<std::string> said = words(output->take());
    ASSERT_GE(said.size(), 2u);
    const jlong onYes = handleIn(said[said.size() - 2]);
    const jlong onNo = handleIn(said.back());
    EXPECT_NE(onYes, 0);
    EXPECT_NE(onNo, 0);
    EXPECT_NE(onYes, onNo);

    // Both are live call-function actions for the rest of the frame; the host's choice runs
    // on the main thread at the end of the next update, before the frame lets them go.
    ASSERT_TRUE(host::HandleRegistry::getInstance().contains(onYes));
    ASSERT_TRUE(host::HandleRegistry::getInstance().contains(onNo));
    EXPECT_EQ(yes, 0);
    harness->step();
    EXPECT_EQ(yes, 1);

    // The frame drained the autorelease pool: the actions are gone and so are their handles,
    // so a late execute is refused rather than run on freed memory.
    EXPECT_FALSE(host::HandleRegistry::getInstance().contains(onYes));
    EXPECT_FALSE(host::HandleRegistry::getInstance().contains(onNo));
    harness->clearLog();
    callJava(kUtils, "nativeExecuteCallFunc", "(J)V", {j(onYes)});
    harness->step();
    EXPECT_EQ(yes, 1);
    EXPECT_TRUE(harness->logContains("nativeExecuteCallFunc: unknown handle"));
}

TEST_F(NativeUtilsTest, TheLongSmsPassesSixTextsThenBothHandlesAndTheDesktopSends)
{
    int yes = 0;
    int no = 0;
    NativeUtils::sendSMS("a1", "b2", "c3", "d4", "e5", "f6", [&] { ++yes; }, [&] { ++no; });
    harness->step();
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 0);
    const std::vector<std::string> said = words(output->take());
    ASSERT_EQ(said.size(), 9u);
    EXPECT_EQ(std::vector<std::string>(said.begin(), said.begin() + 7),
              (std::vector<std::string>{"sendSMS", "a1", "b2", "c3", "d4", "e5", "f6"}));
    EXPECT_NE(handleIn(said[7]), 0);
    EXPECT_NE(handleIn(said[8]), 0);
}

TEST_F(NativeUtilsTest, TheSystemVersionIsEmptyWithoutAskingTheHost)
{
    EXPECT_EQ(NativeUtils::getSystemVersion(), "");
    EXPECT_EQ(output->take(), "");
}

TEST_F(NativeUtilsTest, APickedImageReachesTheHandlerAfterTheDelayOwnedByTheReceiver)
{
    const std::vector<unsigned char> png = pngBytes(3, 2, 200);

    struct Case {
        const char* what;
        const std::vector<unsigned char>* bytes;  // null: no array at all
        int width;                                // 0: no image
    };
    const std::vector<unsigned char> one = {0x89};
    const std::vector<unsigned char> none;
    const std::vector<unsigned char> garbage = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'g'};
    const std::vector<Case> cases = {
        {"png", &png, 3}, {"one byte", &one, 0}, {"empty", &none, 0}, {"garbage", &garbage, 0}, {"null", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int calls = 0;
        engine::Image* got = nullptr;
        NativeUtils::imagePicker([&](engine::Image* image) {
            ++calls;
            got = image;
        });
        const std::vector<std::string> said = words(output->take());
        ASSERT_EQ(said.size(), 2u);
        EXPECT_EQ(said[0], "openImage");
        callImagePickerResult(handleIn(said[1]), c.bytes);

        // Never inside the host's call: the bytes reach the main thread at the end of its
        // next update, and the first tick past 0.01 s after that delivers them, once.
        EXPECT_EQ(calls, 0);
        engine::Scheduler* scheduler = harness->director()->getScheduler();
        scheduler->update(0.0f);
        EXPECT_EQ(calls, 0);
        scheduler->update(0.004f);
        EXPECT_EQ(calls, 0);
        scheduler->update(0.008f);
        EXPECT_EQ(calls, 1);
        scheduler->update(0.02f);
        EXPECT_EQ(calls, 1);
        if (c.width == 0) {
            EXPECT_EQ(got, nullptr);
            continue;
        }
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(got->getWidth(), 3);
        EXPECT_EQ(got->getHeight(), 2);
        EXPECT_EQ(got->getData()[3], 200);
        harness->step();  // a drained pool leaves the receiver's reference alone
        EXPECT_EQ(got->getReferenceCount(), 1u);
        got->release();
    }
}

TEST_F(NativeUtilsTest, AScreenshotIsSharedAsAPostWhenNotLoggedInAndNothingIsSharedWithoutACapture)
{
    NativeUtils::publicPhoto({});  // nothing runs, nothing to draw
    EXPECT_EQ(output->take(), "");
    EXPECT_TRUE(harness->logContains("the screen could not be captured"));

    engine::EglBackend backend;
    ASSERT_TRUE(backend.init(harness->view())) << "EGL surfaceless context";
    engine::Scene* scene = harness->runScene();
    scene->addChild(engine::LayerColor::create({255, 0, 0, 255}, 800.0f, 480.0f));
    harness->step();
    int called = 0;
    NativeUtils::publicPhoto([&](int, const std::string&) { ++called; });
    const std::string path = harness->writablePath() + NativeUtils::captureFileName();
    EXPECT_EQ(output->take(), "[host] isLoginFacebook -> false\n[host] postOnFacebook " + path + "\n");
    EXPECT_EQ(called, 0);
    engine::Image* saved = engine::Image::create();
    ASSERT_TRUE(saved->initWithImageFile(path));
    EXPECT_EQ(saved->getWidth(), 800);
    EXPECT_EQ(saved->getData()[0], 255);
    harness->director()->reset();
    backend.shutdown();
}

}  // namespace
