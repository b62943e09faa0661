/*
 * Checks that the resources written by the build load and are complete enough to use. Before each
 * test the fixture points the file layer at them and runs loadData(), which fills the shared
 * config, data and lang objects. One test inspects those objects and the localized strings, the
 * other looks up font files.
 */
#include <gtest/gtest.h>

#include <regex>

#include "app/shell/DataUtil.h"
#include "app/shell/Resourses.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "framework/ui/Format.h"
#include "quiz/BuildSettings.h"
#include "ShellFixture.h"

namespace {

// The data files and fonts the build writes into Resources/, read the way launch reads them.
class ShippedDataTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        auto* files = engine::FileUtils::getInstance();
        // Root, search path, key and language are set before loadData(), so the load runs with all
        // of them in place.
        files->setDefaultResourceRootPath(std::string(QUIZ_RESOURCES_DIR) + "/");
        files->setSearchPaths({""});
        files->setKey(quiz::settings::kDataKey);
        engine::Application::setCurrentLanguageCode("vi");
        vorn::context::DataUtil::getInstance()->loadData();
    }
};

int countIntegerPlaceholders(const std::string& pattern)
{
    // Matches just a bare %d or %i: "%d/%d" counts as 2, while a width form such as "%02d" counts
    // as 0.
    const std::regex placeholder("%[di]");
    return static_cast<int>(std::distance(
        std::sregex_iterator(pattern.begin(), pattern.end(), placeholder), std::sregex_iterator()));
}

TEST_F(ShippedDataTest, EveryDataFileDecodesAndTheLanguageHasEveryKey)
{
    ASSERT_TRUE(vorn::context::config.is_object());
    ASSERT_TRUE(vorn::context::data.is_object());
    ASSERT_TRUE(vorn::context::lang.is_object());
    EXPECT_EQ(vorn::context::DataUtil::getInstance()->getLanguage(), "vi");
    // rfind with position 0 returns 0 exactly when the line starts with the prefix, so one such
    // log line fails the test.
    for (const std::string& line : logLines) EXPECT_NE(line.rfind("DataUtil: ", 0), 0u) << line;  // types right

    const nlohmann::json& dialog = vorn::context::config["ui"]["dialog"];
    EXPECT_TRUE(dialog["background"].is_string());
    EXPECT_GT(dialog["width"].get<int>(), 0);
    for (const char* member : {"label", "title", "editBox", "button"}) {
        EXPECT_TRUE(vorn::context::config["ui"][member].is_object()) << member;
    }

    for (const char* key : {"TapQuit", "themluot", "question", "btn_replay", "btn_quit",
                            "btn_start", "btn_other", "OK", "Cancle", "Title"}) {
        const std::string text = vorn::LocalizedString(key);
        // Getting the key itself back counts as missing, so a translation spelled exactly like its
        // key fails too.
        EXPECT_NE(text, key) << key << " is missing";
        EXPECT_FALSE(text.empty()) << key;
    }
    EXPECT_EQ(countIntegerPlaceholders(vorn::LocalizedString("question")), 1);
    EXPECT_EQ(countIntegerPlaceholders(vorn::LocalizedString("themluot")), 2);
    EXPECT_EQ(vorn::format(vorn::LocalizedString("question").c_str(), 7), "Câu 7");
}

TEST_F(ShippedDataTest, EveryFontTheGameNamesIsShipped)
{
    auto* files = engine::FileUtils::getInstance();
    files->setSearchPaths({"fonts"});
    for (const char* font : Resourses::font.all()) {
        EXPECT_FALSE(files->fullPathForFilename(font).empty()) << font;
    }
    for (const char* name : HighScoreResourses::all()) {
        const std::string n = name;
        // Names without this prefix are skipped, not checked.
        if (n.rfind("fonts/", 0) == 0) {
            EXPECT_TRUE(files->isFileExist(n)) << n;
        }
    }
}

}  // namespace
