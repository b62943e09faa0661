// The entry points the host calls back through, reached from Java by name: what they
// accept (only live handles this process issued, of the right kind), that their work is
// done on the main thread at the end of the next frame whichever thread called, and the
// retain and release a host makes around a dialog.
#include <gtest/gtest.h>
#include <jni.h>

#include <cstdint>
#include <functional>
#include <thread>
#include <string>
#include <vector>

#include "host/FaceBookCallBack.h"
#include "host/HandleRegistry.h"
#include "host/HostCallFunc.h"
#include "host/ImagePickerCallBack.h"
#include "host/StartAppCallBack.h"
#include "HostBridgeFixture.h"

namespace {

class HostEntryPointsTest : public HostBridgeFixture {
protected:
    struct Entry {
        const char* name;
        std::function<void(jlong)> call;
    };
    std::vector<Entry> entries()
    {
        return {
            {"nativeVideoCompleted", [this](jlong h) { callJava(kUtils, "nativeVideoCompleted", "(J)V", {j(h)}); }},
            {"nativeExecuteCallFunc", [this](jlong h) { callJava(kUtils, "nativeExecuteCallFunc", "(J)V", {j(h)}); }},
            {"nativeRetain", [this](jlong h) { callJava(kUtils, "nativeRetain", "(J)V", {j(h)}); }},
            {"nativeRelease", [this](jlong h) { callJava(kUtils, "nativeRelease", "(J)V", {j(h)}); }},
            {"imagePickerResult",
             [this](jlong h) {
                 const std::vector<unsigned char> bytes = {1, 2, 3};
                 callImagePickerResult(h, &bytes);
             }},
            {"facebookCallBack", [this](jlong h) { callFacebookCallBack(h, 1, "x"); }},
        };
    }
};

TEST_F(HostEntryPointsTest, EveryEntryPointIsBoundAndIgnoresZeroAndHandlesItNeverIssued)
{
    int ran = 0;
    auto* action = host::HostCallFunc::create([&] { ++ran; });
    action->retain();  // past the frames this test steps
    StartAppCallBack video([&] { ++ran; });
    FaceBookCallBack* social = FaceBookCallBack::create([&](int, const std::string&) { ++ran; });
    long long notIssued = 0x5eed;
    // A live address of this process: handles are serial numbers, never addresses.
    const jlong madeUp = static_cast<jlong>(reinterpret_cast<std::intptr_t>(&notIssued));

    for (const Entry& e : entries()) {
        SCOPED_TRACE(e.name);
        harness->clearLog();
        e.call(0);  // an unbound native would leave an UnsatisfiedLinkError here
        harness->step();
        EXPECT_TRUE(harness->logLines().empty());

        e.call(madeUp);
        harness->step();
        EXPECT_TRUE(harness->logContains(std::string(e.name) + ": unknown handle"));
        EXPECT_EQ(notIssued, 0x5eed);
    }
    // A live handle of another kind is refused too: a video holder is no dialog action.
    harness->clearLog();
    callJava(kUtils, "nativeExecuteCallFunc", "(J)V", {j(video.getHandle())});
    callJava(kUtils, "nativeVideoCompleted", "(J)V", {j(social->getHandle())});
    callFacebookCallBack(action->getHandle(), 1, "x");
    callJava(kUtils, "nativeRetain", "(J)V", {j(video.getHandle())});
    harness->step();
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(harness->logContains("nativeExecuteCallFunc: handle"));
    EXPECT_TRUE(harness->logContains("facebookCallBack: handle"));
    EXPECT_TRUE(harness->logContains("not reference-counted"));
    delete social;
    action->release();
}

TEST_F(HostEntryPointsTest, RetainAndReleaseKeepADialogHandlerWithoutRunningIt)
{
    int ran = 0;
    auto* action = host::HostCallFunc::create([&] { ++ran; });
    const jlong handle = action->getHandle();
    callJava(kUtils, "nativeRetain", "(J)V", {j(handle)});
    EXPECT_EQ(action->getReferenceCount(), 1u);  // nothing happens inside the host's call

    // Held past the frame that would have freed it, and still runs when chosen.
    harness->step();
    ASSERT_TRUE(host::HandleRegistry::getInstance().contains(handle));
    EXPECT_EQ(action->getReferenceCount(), 1u);  // the host's
    EXPECT_EQ(ran, 0);
    callJava(kUtils, "nativeExecuteCallFunc", "(J)V", {j(handle)});
    EXPECT_EQ(ran, 0);
    harness->step();
    EXPECT_EQ(ran, 1);

    // Releasing more than the host retained is refused: the last reference is not the host's.
    callJava(kUtils, "nativeRetain", "(J)V", {j(handle)});
    callJava(kUtils, "nativeRelease", "(J)V", {j(handle)});
    callJava(kUtils, "nativeRelease", "(J)V", {j(handle)});
    harness->step();
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(host::HandleRegistry::getInstance().contains(handle));
    harness->clearLog();
    callJava(kUtils, "nativeRelease", "(J)V", {j(handle)});
    harness->step();
    EXPECT_TRUE(harness->logContains("nativeRelease: unknown handle"));

    auto* kept = host::HostCallFunc::create([&] { ++ran; });
    const jlong keptHandle = kept->getHandle();
    harness->clearLog();
    callJava(kUtils, "nativeRelease", "(J)V", {j(keptHandle)});
    harness->step();  // the refused release runs first, then the frame's pool frees it
    EXPECT_TRUE(harness->logContains("was not retained by the host"));
    EXPECT_FALSE(host::HandleRegistry::getInstance().contains(keptHandle));
    EXPECT_EQ(ran, 1);
}

TEST_F(HostEntryPointsTest, AVideoEndRunsItsFunctionAndLogsTheHolder)
{
    int done = 0;
    auto* holder = new StartAppCallBack([&] { ++done; });
    const jlong handle = holder->getHandle();
    callJava(kUtils, "nativeVideoCompleted", "(J)V", {j(handle)});
    EXPECT_EQ(done, 0);
    harness->step();
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(harness->logContains("StartAppCallBack "));
    delete holder;

    // A freed holder's handle is never honoured again, not even for a newer holder that
    // the allocator placed at the same address.
    int newer = 0;
    auto* next = new StartAppCallBack([&] { ++newer; });
    EXPECT_NE(next->getHandle(), handle);
    harness->clearLog();
    callJava(kUtils, "nativeVideoCompleted", "(J)V", {j(handle)});
    harness->step();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(newer, 0);
    EXPECT_TRUE(harness->logContains("nativeVideoCompleted: unknown handle"));
    delete next;
}

TEST_F(HostEntryPointsTest, AResultArrivingBeforeTheLastWasDeliveredReplacesIt)
{
    std::vector<engine::Image*> got;
    ImagePickerCallBack* holder = ImagePickerCallBack::create([&](engine::Image* image) { got.push_back(image); });
    const std::vector<unsigned char> first = pngBytes(2, 2, 10);
    const std::vector<unsigned char> second = pngBytes(5, 1, 20);
    callImagePickerResult(holder->getHandle(), &first);
    callImagePickerResult(holder->getHandle(), &second);
    harness->step();  // both arrive on the main thread
    harness->step();  // and the last one is delivered
    ASSERT_EQ(got.size(), 1u);
    ASSERT_NE(got[0], nullptr);
    EXPECT_EQ(got[0]->getWidth(), 5);
    got[0]->release();
    holder->release();
}

TEST_F(HostEntryPointsTest, AHostThreadsReplyIsDecodedAndDeliveredOnTheMainThread)
{
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> deliveredOn;
    int width = 0;
    ImagePickerCallBack* holder = ImagePickerCallBack::create([&](engine::Image* image) {
        deliveredOn.push_back(std::this_thread::get_id());
        if (image) {
            width = image->getWidth();
            image->release();
        }
    });
    const std::vector<unsigned char> picture = pngBytes(3, 2, 40);
    const jlong handle = holder->getHandle();
    std::thread hostThread([&] {
        JNIEnv* threadEnv = engine::JniHelper::getEnv();  // attaches, as a host thread is
        ASSERT_NE(threadEnv, nullptr);
        jbyteArray array = threadEnv->NewByteArray(static_cast<jsize>(picture.size()));
        threadEnv->SetByteArrayRegion(array, 0, static_cast<jsize>(picture.size()),
                                      reinterpret_cast<const jbyte*>(picture.data()));
        jclass utils = threadEnv->FindClass(kUtils);
        jmethodID result = threadEnv->GetStaticMethodID(utils, "imagePickerResult", "(J[B)V");
        threadEnv->CallStaticVoidMethod(utils, result, handle, array);
        EXPECT_FALSE(threadEnv->ExceptionCheck());
        threadEnv->DeleteLocalRef(array);
        threadEnv->DeleteLocalRef(utils);
    });
    hostThread.join();
    EXPECT_EQ(holder->getImage(), nullptr);  // nothing was decoded on the host's thread
    harness->step();
    harness->step();
    ASSERT_EQ(deliveredOn.size(), 1u);
    EXPECT_EQ(deliveredOn[0], mainThread);
    EXPECT_EQ(width, 3);
    holder->release();
}

}  // namespace
