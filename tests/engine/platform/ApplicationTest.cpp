/*
 * Checks the process-wide answers of Application: the language code from the environment or an
 * override, the target platform, and the single registered instance. This state is shared by the
 * tests in the process, so the platform test puts its override back and the instance test expects
 * to start with none registered.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/Application.h"

using engine::Application;
using engine::Platform;

namespace {

struct TestApp : Application {
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Sets or clears one environment variable for the scope of a case.
void setEnv(const char* name, const char* value)
{
    // Null removes the variable, while an empty string leaves it set but empty; the cases use
    // both.
    if (value) {
        ::setenv(name, value, 1);
    } else {
        ::unsetenv(name);
    }
}

TEST(Application, LanguageCodeComesFromTheEnvironmentInOrder)
{
    struct Case {
        const char* language;
        const char* lcAll;
        const char* lang;
        const char* expected;
    };
    // LANGUAGE is asked first, then LC_ALL, then LANG, and the first usable value gives its
    // language part in lower case: "FR_fr" becomes fr, "de:en" becomes de. Empty values and the C
    // locale are passed over, so LC_ALL "C.UTF-8" yields to LANG "vi_VN".
    const std::vector<Case> cases = {
        {nullptr, nullptr, "vi_VN.UTF-8", "vi"},
        {nullptr, nullptr, "en_US", "en"},
        {nullptr, "FR_fr", "vi_VN", "fr"},
        {"de:en", "fr_FR", "vi_VN", "de"},
        {"", "", "vi", "vi"},
        {nullptr, "C.UTF-8", "vi_VN", "vi"},
        {nullptr, nullptr, "POSIX", "en"},
        {nullptr, nullptr, "C", "en"},
        {nullptr, nullptr, nullptr, "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.language ? c.language : "-") << " "
                                        << (c.lcAll ? c.lcAll : "-") << " " << (c.lang ? c.lang : "-"));
        setEnv("LANGUAGE", c.language);
        setEnv("LC_ALL", c.lcAll);
        setEnv("LANG", c.lang);
        EXPECT_EQ(Application::getCurrentLanguageCode(), c.expected);
    }

    Application::setCurrentLanguageCode("fr");
    EXPECT_EQ(Application::getCurrentLanguageCode(), "fr");
    // The last case left all three variables unset, so dropping the override leads to the default
    // en.
    Application::setCurrentLanguageCode("");
    EXPECT_EQ(Application::getCurrentLanguageCode(), "en");
}

TEST(Application, PlatformIsLinuxUnlessOverridden)
{
    EXPECT_EQ(Application::getTargetPlatform(), Platform::Linux);
    EXPECT_EQ(static_cast<int>(Application::getTargetPlatform()), 1);
    Application::setTargetPlatform(Platform::Android);
    EXPECT_EQ(static_cast<int>(Application::getTargetPlatform()), 3);
    Application::setTargetPlatform(Platform::Linux);
}

TEST(Application, OneLiveInstance)
{
    EXPECT_EQ(Application::getInstance(), nullptr);
    {
        TestApp first;
        EXPECT_EQ(Application::getInstance(), &first);
        {
            TestApp second;  // refused: the first stays the instance
            EXPECT_EQ(Application::getInstance(), &first);
        }
        // The refused second instance must not unregister the first when it is destroyed.
        EXPECT_EQ(Application::getInstance(), &first);
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
    TestApp next;
    EXPECT_EQ(Application::getInstance(), &next);
}

}  // namespace
