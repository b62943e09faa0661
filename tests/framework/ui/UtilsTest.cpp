/*
 * Tests the helper that creates a text button, adds it to a parent and looks its title up in the
 * language table. The fixture loads a table with one entry; one test uses that key and taps the
 * button, the other asks for a key the table lacks.
 */
#include "framework/ui/Utils.h"

#include "app/shell/DataUtil.h"
#include "WidgetFixture.h"

namespace {

class UtilsTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        vorn::context::lang = nlohmann::json::parse(R"({"btn_start": "Bắt đầu"})");
    }
    void TearDown() override
    {
        // The table is global, so it is cleared to keep this entry from reaching other tests.
        vorn::context::lang = nullptr;
        WidgetFixture::TearDown();
    }
};

TEST_F(UtilsTest, HouseTextButtonTakesTheSharedPictureFontAndLocalisedTitle)
{
    int calls = 0;
    engine::ui::Button* button = vorn::Utils::addButtonText(scene, "btn_start", {0.5f, 0.0f}, {400.0f, 100.0f},
                                                            [&](engine::Ref*) { ++calls; });
    ASSERT_NE(button, nullptr);
    // The call itself has attached the button to the scene, under tag 1000 although none was
    // passed.
    EXPECT_EQ(scene->getChildByTag(1000), button);
    EXPECT_EQ(button->getTitleText(), "Bắt đầu");
    EXPECT_EQ(button->getTitleFontName(), "RobotoCondensed-Bold.ttf");
    EXPECT_FLOAT_EQ(button->getTitleFontSize(), 20.0f);
    EXPECT_EQ(button->getContentSize(), imageSize);
    EXPECT_TRUE(button->isPressedActionEnabled());
    // This anchor makes the given position the middle of the button's bottom edge.
    EXPECT_EQ(button->getAnchorPoint(), engine::Vec2(0.5f, 0.0f));
    EXPECT_EQ(button->getPosition(), engine::Vec2(400.0f, 100.0f));
    engine().tap(button);
    EXPECT_EQ(calls, 1);
    engine().pressAndSlideOff(button);
    EXPECT_EQ(calls, 1);
}

TEST_F(UtilsTest, AKeyTheLanguageLacksIsShownItself)
{
    engine::ui::Button* button = vorn::Utils::addButtonText(scene, "btn_missing", {0.5f, 0.5f}, {0.0f, 0.0f}, nullptr);
    ASSERT_NE(button, nullptr);
    // The key doubles as the fallback title, so a missing translation shows up on screen instead
    // of leaving the button blank.
    EXPECT_EQ(button->getTitleText(), "btn_missing");
}

}  // namespace
