// The host call table against the desktop's Java host: every call the game can make is a
// static method there with the table's signature, so a call typed wrong in the table, or a
// method the host lacks, fails here rather than doing nothing in a game.
#include <gtest/gtest.h>
#include <jni.h>

#include <set>
#include <string>

#include "HostBridgeFixture.h"
#include "host/HostCallTable.h"
#include "host/NativeUtils.h"

namespace {

class HostCallTableTest : public HostBridgeFixture {};

TEST_F(HostCallTableTest, EveryCallIsAStaticMethodOfTheDesktopHostWithItsSignature)
{
    std::set<std::string> names;
    for (const host::HostCallInfo& call : host::kHostCalls) {
        SCOPED_TRACE(call.name);
        EXPECT_TRUE(names.insert(call.name).second) << "two entries share a name";
        std::string className = call.hostClass;
        for (char& c : className) c = c == '.' ? '/' : c;
        jclass found = env->FindClass(className.c_str());
        jmethodID method = found ? env->GetStaticMethodID(found, call.method, call.signature) : nullptr;
        env->ExceptionClear();
        if (found) env->DeleteLocalRef(found);
        EXPECT_NE(method, nullptr) << className << "." << call.method << call.signature;
    }
    EXPECT_EQ(names.size(), host::kHostCallCount);
}

TEST_F(HostCallTableTest, ACallReachesItsMethodWithItsArgumentsAndItsAnswerComesBack)
{
    NativeUtils::submitScore("board", 1234567890123L);
    EXPECT_EQ(output->take(), "[host] submitScore board 1234567890123\n");
    NativeUtils::initAd("first", "second", true);
    EXPECT_EQ(output->take(), "[host] initAd first second true\n");
    EXPECT_EQ(NativeUtils::getVersionCode(), 1);
    EXPECT_EQ(NativeUtils::getPackageName(), "com.nerova.quiz");
    EXPECT_FALSE(NativeUtils::isSignedIn());
}

}  // namespace
