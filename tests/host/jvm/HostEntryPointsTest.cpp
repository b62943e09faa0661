// The entry points the host calls back through, reached from Java by name: what they
// accept (only handles this process issued, of the right kind), and the retain and
// release a host makes around a dialog.
#include <gtest/gtest.h>
#include <jni.h>

#include <functional>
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
    StartAppCallBack video([&] { ++ran; });
    FaceBookCallBack* social = FaceBookCallBack::create([&](int, const std::string&) { ++ran; });
    long long notIssued = 0x5eed;  // a live address of this process, but never handed out

    for (const Entry& e : entries()) {
        SCOPED_TRACE(e.name);
        harness->clearLog();
        e.call(0);  // an unbound native would leave an UnsatisfiedLinkError here
        EXPECT_TRUE(harness->logLines().empty());

        e.call(host::HandleRegistry::handleOf(&notIssued));
        EXPECT_TRUE(harness->logContains(std::string(e.name) + ": unknown handle"));
        EXPECT_EQ(notIssued, 0x5eed);
    }
    // A live handle of another kind is refused too: a video holder is no dialog action.
    harness->clearLog();
    callJava(kUtils, "nativeExecuteCallFunc", "(J)V", {j(video.getHandle())});
    callJava(kUtils, "nativeVideoCompleted", "(J)V", {j(social->getHandle())});
    callFacebookCallBack(action->getHandle(), 1, "x");
    callJava(kUtils, "nativeRetain", "(J)V", {j(video.getHandle())});
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(harness->logContains("nativeExecuteCallFunc: handle"));
    EXPECT_TRUE(harness->logContains("facebookCallBack: handle"));
    EXPECT_TRUE(harness->logContains("not reference-counted"));
    delete social;
}

TEST_F(HostEntryPointsTest, RetainAndReleaseKeepADialogHandlerWithoutRunningIt)
{
    int ran = 0;
    auto* action = host::HostCallFunc::create([&] { ++ran; });
    const jlong handle = action->getHandle();
    callJava(kUtils, "nativeRetain", "(J)V", {j(handle)});
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(action->getReferenceCount(), 2u);

    // Held past the frame that would have freed it, and still runs when chosen.
    harness->step();
    ASSERT_TRUE(host::HandleRegistry::getInstance().contains(handle));
    callJava(kUtils, "nativeExecuteCallFunc", "(J)V", {j(handle)});
    EXPECT_EQ(ran, 1);

    // Releasing more than the host retained is refused: the last reference is not the host's.
    callJava(kUtils, "nativeRetain", "(J)V", {j(handle)});
    callJava(kUtils, "nativeRelease", "(J)V", {j(handle)});
    callJava(kUtils, "nativeRelease", "(J)V", {j(handle)});
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(host::HandleRegistry::getInstance().contains(handle));
    harness->clearLog();
    callJava(kUtils, "nativeRelease", "(J)V", {j(handle)});
    EXPECT_TRUE(harness->logContains("nativeRelease: unknown handle"));

    auto* kept = host::HostCallFunc::create([&] { ++ran; });
    harness->clearLog();
    callJava(kUtils, "nativeRelease", "(J)V", {j(kept->getHandle())});
    EXPECT_TRUE(harness->logContains("was not retained by the host"));
    EXPECT_EQ(kept->getReferenceCount(), 1u);  // still the pool's, freed at the frame's end
    harness->step();
    EXPECT_EQ(ran, 1);
}

TEST_F(HostEntryPointsTest, AVideoEndRunsItsFunctionAndLogsTheHolder)
{
    int done = 0;
    auto* holder = new StartAppCallBack([&] { ++done; });
    callJava(kUtils, "nativeVideoCompleted", "(J)V", {j(holder->getHandle())});
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(harness->logContains("StartAppCallBack "));
    delete holder;

    // A freed holder's handle is no longer honoured.
    harness->clearLog();
    callJava(kUtils, "nativeVideoCompleted", "(J)V", {j(host::HandleRegistry::handleOf(holder))});
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(harness->logContains("nativeVideoCompleted: unknown handle"));
}

TEST_F(HostEntryPointsTest, AResultArrivingBeforeTheLastWasDeliveredReplacesIt)
{
    std::vector<engine::Image*> got;
    ImagePickerCallBack* holder = ImagePickerCallBack::create([&](engine::Image* image) { got.push_back(image); });
    const std::vector<unsigned char> first = pngBytes(2, 2, 10);
    const std::vector<unsigned char> second = pngBytes(5, 1, 20);
    callImagePickerResult(holder->getHandle(), &first);
    callImagePickerResult(holder->getHandle(), &second);
    harness->step();
    ASSERT_EQ(got.size(), 1u);
    ASSERT_NE(got[0], nullptr);
    EXPECT_EQ(got[0]->getWidth(), 5);
    got[0]->release();
    holder->release();
}

}  // namespace
