// Links the game opens (the store button, a more-games entry) on the desktop: http and
// https links go to the browser command as one argument each, with nothing in them run by
// a shell; every other scheme is refused and said so. The browser here is a script of the
// test's own that writes down the arguments it was given.
#include <gtest/gtest.h>
#include <jni.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine/platform/JniHelper.h"
#include "host/NativeUtils.h"
#include "support/HostOutput.h"
#include "support/TempDir.h"
#include "../QuizProcess.h"
#include "QuizJvm.h"

namespace {

namespace fs = std::filesystem;

class BrowserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(testing_support::loadQuizLibrary(error)) << error;
        env = engine::JniHelper::getEnv();
        ASSERT_NE(env, nullptr);
        // Writes its argument count, then each argument on a line, into the next numbered
        // file (the file appears whole: written aside, then renamed).
        script = dir.path() + "browser.sh";
        testing_support::writeFile(script, "#!/bin/sh\n"
                                           "n=$(ls " + dir.path() + "opened-* 2>/dev/null | wc -l)\n"
                                           "{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > " +
                                               dir.path() + "tmp-$n\n"
                                           "mv " + dir.path() + "tmp-$n " + dir.path() + "opened-$n\n");
        ASSERT_EQ(chmod(script.c_str(), 0755), 0);
        testing_support::setJavaProperty(env, "quiz.browser", script);
        output = std::make_unique<testing_support::HostOutput>(env);
    }
    void TearDown() override
    {
        output.reset();
        if (env) testing_support::setJavaProperty(env, "quiz.browser", "true");
    }

    // What the browser script was given on its `n`th start; "" when it was not started
    // within 5 s.
    std::string opened(int n)
    {
        const std::string path = dir.path() + "opened-" + std::to_string(n);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!fs::exists(path) && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return testing_support::readFile(path);
    }

    testing_support::TempDir dir;
    std::string script;
    JNIEnv* env = nullptr;
    std::unique_ptr<testing_support::HostOutput> output;
};

TEST_F(BrowserTest, WebLinksOpenAsOneArgumentAndOtherSchemesAreRefused)
{
    struct Case {
        std::string url;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.org/a?b=c&d=e", true},
        {"http://example.org/store/apps/details?id=com.nerova.quiz", true},
        // What a shell would split, substitute or run arrives as it is.
        {"HTTPS://example.org/a;b&c=$(id)'x'*", true},
        {"https://example.org/a b", false},  // not a link: a space is no part of an address
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/x", false},
        {"market://details?id=com.nerova.quiz", false},
        {"https:///no-host", false},
        {"example.org", false},
        {"-https://example.org", false},
    };
    int started = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_TRUE(NativeUtils::openURL(c.url));  // the call was made; the host decides
        const std::string said = output->take();
        if (c.opens) {
            EXPECT_EQ(opened(started++), "1\n" + c.url + "\n");
            EXPECT_NE(said.find("opened in the browser: " + c.url + "\n"), std::string::npos) << said;
        } else {
            EXPECT_EQ(said.find("opened in the browser"), std::string::npos) << said;
        }
    }
    // A refused link started nothing: the next start is the one after the last opened.
    EXPECT_FALSE(fs::exists(dir.path() + "opened-" + std::to_string(started)));
}

}  // namespace
