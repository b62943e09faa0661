/*
 * Verifies the factories that build labels, titles, buttons, edit boxes and radio buttons, some
 * from explicit arguments and some from the "ui" section of a global JSON configuration. The
 * fixture fills that configuration before each test and clears it afterwards; single tests remove
 * keys or replace the whole value to see the fallbacks. Each widget is inspected through its
 * getters, and the configured button is also put on the running scene and tapped. Expected sizes
 * come from the picture that the base fixture loads.
 */
#include "framework/ui/UIUtils.h"

#include <cstdio>
#include <filesystem>

#include "app/shell/DataUtil.h"
#include "engine/text/Label.h"
#include "engine/ui/RadioButton.h"
#include "WidgetFixture.h"

namespace {

using nlohmann::json;

class UIUtilsTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        // Set anew for each test, so a test may erase keys without affecting the next one. The
        // colours use both the six-digit and the three-digit form.
        vorn::context::config = json::parse(R"({"ui": {
            "label": {"fontName": "Roboto-Bold.ttf", "fontSize": 26, "color": "#1a2b3c", "colorOutline": "#5A3200"},
            "title": {"fontName": "RobotoCondensed-Bold.ttf", "fontSize": 31.8, "color": "#FFD54A"},
            "editBox": {"background": "btn_bg.png", "fontName": "Roboto-Medium.ttf", "fontSize": 22},
            "button": {"normalImage": "btn_bg.png", "selectedImage": "alert_bg.png", "fontName": "Roboto-Bold.ttf",
                       "color": "#123", "colorOutline": "#5A3200", "fontSize": 24}}})");
    }
    void TearDown() override
    {
        // The configuration is global and outlives the fixture, so it is emptied here to keep
        // these styles out of other tests.
        vorn::context::config = nullptr;
        WidgetFixture::TearDown();
    }
};

TEST_F(UIUtilsTest, LabelWithFontIsLeftAlignedWhiteAndAnchoredAtItsLeftMiddle)
{
    engine::Label* label = vorn::UIUtils::createLabel("Câu 1", "RobotoCondensed-Regular.ttf", 28, {10.0f, 20.0f});
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Câu 1");
    EXPECT_EQ(label->getTTFConfig().fontFilePath, "RobotoCondensed-Regular.ttf");
    EXPECT_FLOAT_EQ(label->getTTFConfig().fontSize, 28.0f);
    // Zero dimensions mean that the label has no fixed box and takes its size from the text.
    EXPECT_EQ(label->getDimensions(), engine::Size::ZERO);
    EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::LEFT);
    EXPECT_EQ(label->getVerticalAlignment(), engine::TextVAlignment::TOP);
    // With this anchor the given position is the middle of the label's left edge, so longer text
    // grows to the right.
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.0f, 0.5f));
    EXPECT_EQ(label->getTextColor(), engine::Color4B::WHITE);
    EXPECT_FALSE(label->isOutlined());
    EXPECT_EQ(label->getPosition(), engine::Vec2(10.0f, 20.0f));
}

TEST_F(UIUtilsTest, ConfiguredLabelTakesFontSizeColourAndOutline)
{
    engine::Label* label = vorn::UIUtils::createLabel("Xin chào", {50.0f, 60.0f});
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getTTFConfig().fontFilePath, "Roboto-Bold.ttf");
    EXPECT_FLOAT_EQ(label->getTTFConfig().fontSize, 26.0f);
    // "#1a2b3c" read as hex pairs: 1a = 26, 2b = 43, 3c = 60. The text form has no alpha, which
    // becomes 255.
    EXPECT_EQ(label->getTextColor(), engine::Color4B(26, 43, 60, 255));
    ASSERT_TRUE(label->isOutlined());
    EXPECT_EQ(label->getTTFConfig().outlineSize, 1);
    // "#5A3200" gives 5A = 90, 32 = 50 and 00 = 0.
    EXPECT_EQ(label->getOutlineColor(), engine::Color4B(90, 50, 0, 255));
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.0f, 0.5f));
    EXPECT_EQ(label->getPosition(), engine::Vec2(50.0f, 60.0f));
}

TEST_F(UIUtilsTest, ConfiguredTitleIsTintedAndKeepsTheDefaultAnchor)
{
    // Read from a plain label instead of being written as numbers, so the test follows whatever
    // default the engine has.
    const engine::Vec2 defaultAnchor = engine::Label::create()->getAnchorPoint();
    engine::Label* title = vorn::UIUtils::createTitle("Thông báo", {400.0f, 300.0f});
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getTTFConfig().fontFilePath, "RobotoCondensed-Bold.ttf");
    EXPECT_FLOAT_EQ(title->getTTFConfig().fontSize, 31.0f);  // numbers are cut to whole numbers
    // "#FFD54A" is 255, 213, 74. A title carries it as the node's colour, whereas the configured
    // label above carries it as its text colour.
    EXPECT_EQ(title->getColor(), engine::Color3B(255, 213, 74));
    EXPECT_EQ(title->getAnchorPoint(), defaultAnchor);
    EXPECT_EQ(title->getPosition(), engine::Vec2(400.0f, 300.0f));
}

TEST_F(UIUtilsTest, ConfiguredButtonHasItsStyleNameAndReleaseCallback)
{
    int calls = 0;
    engine::ui::Button* button = vorn::UIUtils::createButton(
        "OK", [&](engine::Ref*) { ++calls; }, "ok", vorn::UIUtils::TextureType::Local);
    ASSERT_NE(button, nullptr);
    // The factory does not attach the button; the caller adds it to a parent, as is done below
    // before the taps.
    EXPECT_EQ(button->getParent(), nullptr);
    EXPECT_EQ(button->getName(), "ok");
    EXPECT_EQ(button->getContentSize(), imageSize);
    EXPECT_FALSE(button->isPressedActionEnabled()) << "it has a selected image";
    EXPECT_EQ(button->getTitleText(), "OK");
    EXPECT_EQ(button->getTitleFontName(), "Roboto-Bold.ttf");
    EXPECT_FLOAT_EQ(button->getTitleFontSize(), 24.0f);
    // In the short form each digit is doubled: "#123" reads as "#112233", which is 17, 34, 51.
    EXPECT_EQ(button->getTitleColor(), engine::Color3B(17, 34, 51));
    ASSERT_NE(button->getTitleRenderer(), nullptr);
    EXPECT_TRUE(button->getTitleRenderer()->isOutlined());
    EXPECT_EQ(button->getTitleRenderer()->getOutlineColor(), engine::Color4B(90, 50, 0, 255));

    button->setPosition({400.0f, 240.0f});
    scene->addChild(button);
    engine().tap(button);
    EXPECT_EQ(calls, 1);
    // A press that leaves the button before release is no click, so the count must stay at 1.
    engine().pressAndSlideOff(button);
    EXPECT_EQ(calls, 1);
}

TEST_F(UIUtilsTest, WithoutColorOutlineTheButtonIsOutlinedWhiteAndTheLabelNotAtAll)
{
    // Erasing the keys after SetUp leaves the rest of the style in place, so only the missing
    // entries can explain the differences. The missing outline colour is handled differently by
    // the two factories.
    vorn::context::config["ui"]["label"].erase("colorOutline");
    vorn::context::config["ui"]["button"].erase("colorOutline");
    vorn::context::config["ui"]["button"].erase("selectedImage");

    engine::Label* label = vorn::UIUtils::createLabel("a", {0.0f, 0.0f});
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->isOutlined());

    // A null callback and an empty name are both accepted.
    engine::ui::Button* button = vorn::UIUtils::createButton("b", nullptr, "", vorn::UIUtils::TextureType::Local);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->getTitleRenderer(), nullptr);
    EXPECT_TRUE(button->getTitleRenderer()->isOutlined());
    EXPECT_EQ(button->getTitleRenderer()->getOutlineColor(), engine::Color4B(255, 255, 255, 255));
    EXPECT_TRUE(button->isPressedActionEnabled()) << "no selected image: the press zoom instead";
}

TEST_F(UIUtilsTest, BitmapLabelIsLeftAlignedUnlimitedAndPlaced)
{
    // A one-glyph bitmap font over the shipped picture, written for the test.
    const std::string fnt = engine().writablePath() + "digits.fnt";
    // The font file names its page picture as "page.png", so the copy goes into the same folder.
    // Without options, copy_file fails if the target exists, so the writable folder must not
    // already hold one.
    std::filesystem::copy_file(std::string(QUIZ_RESOURCES_DIR) + "/images/btn_bg.png",
                               engine().writablePath() + "page.png");
    {
        std::FILE* f = std::fopen(fnt.c_str(), "w");
        ASSERT_NE(f, nullptr);
        // The only glyph is character 49, the digit '1', which is why the label text uses nothing
        // else. Each glyph moves the pen on by 9.
        std::fprintf(f, "info face=\"t\" size=16\ncommon lineHeight=16 base=12 scaleW=64 scaleH=64 pages=1\n"
                        "page id=0 file=\"page.png\"\nchars count=1\n"
                        "char id=49 x=0 y=0 width=8 height=12 xoffset=0 yoffset=0 xadvance=9 page=0\n");
        // Closing flushes the buffered text to disk, which must happen before the label factory
        // reads the file.
        std::fclose(f);
    }
    engine::Label* label = vorn::UIUtils::createBmLabel(fnt, "111", {120.0f, 45.0f});
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getParent(), nullptr);
    EXPECT_TRUE(label->isBitmapFont());
    EXPECT_EQ(label->getBMFontFilePath(), fnt);
    EXPECT_EQ(label->getString(), "111");
    EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::LEFT);
    // A maximum line width of 0 means no limit, so the text is never wrapped for width.
    EXPECT_FLOAT_EQ(label->getMaxLineWidth(), 0.0f);
    EXPECT_EQ(label->getPosition(), engine::Vec2(120.0f, 45.0f));
    // Three glyphs in a row take about 9 + 9 + 8 = 26, while a wrapped label would be no wider
    // than two advances, 18.
    EXPECT_GT(label->getContentSize().width, 2.0f * 9.0f) << "the three glyphs stay on one line";

    // A font file that cannot be found gives null rather than an empty label, so callers have to
    // check the result.
    EXPECT_EQ(vorn::UIUtils::createBmLabel(engine().writablePath() + "missing.fnt", "1", {0.0f, 0.0f}), nullptr);
}

TEST_F(UIUtilsTest, ConfiguredEditBoxIsAsWideAsAskedAndAsHighAsItsBackground)
{
    engine::ui::EditBox* box =
        vorn::UIUtils::createEditBox(engine::ui::EditBox::InputMode::Numeric, "Tên", 320, 12);
    ASSERT_NE(box, nullptr);
    // The width is the 320 passed in; the height is that of the configured background picture.
    EXPECT_EQ(box->getContentSize(), engine::Size(320.0f, imageSize.height));
    EXPECT_EQ(box->getPlaceHolder(), "Tên");
    EXPECT_EQ(box->getMaxLength(), 12);
    EXPECT_EQ(box->getInputMode(), engine::ui::EditBox::InputMode::Numeric);
    EXPECT_EQ(box->getReturnType(), engine::ui::EditBox::KeyboardReturnType::Done);
    EXPECT_EQ(box->getAnchorPoint(), engine::Vec2(0.0f, 0.5f));
    ASSERT_NE(box->getTextLabel(), nullptr);
    // The typed text is sized at half the box height and drawn black. The configured font size of
    // 22 applies to the placeholder, checked below, so changing it does not resize what the player
    // types.
    EXPECT_FLOAT_EQ(box->getTextLabel()->getTTFConfig().fontSize, imageSize.height * 0.5f);
    EXPECT_EQ(box->getTextLabel()->getTextColor(), engine::Color4B(0, 0, 0, 255));
    ASSERT_NE(box->getPlaceholderLabel(), nullptr);
    EXPECT_EQ(box->getPlaceholderLabel()->getTTFConfig().fontFilePath, "Roboto-Medium.ttf");
    EXPECT_FLOAT_EQ(box->getPlaceholderLabel()->getTTFConfig().fontSize, 22.0f);
    EXPECT_EQ(box->getPlaceholderLabel()->getTextColor(), engine::Color4B::WHITE);
}

TEST_F(UIUtilsTest, RadioWithTextHasNoZoomAndACentredLabel)
{
    engine::ui::RadioButton* radio = vorn::UIUtils::createRadioWithText(kImage, kOtherImage, "A", {30.0f, 40.0f});
    ASSERT_NE(radio, nullptr);
    // A zoom scale of 0 keeps the radio button at its size while it is pressed.
    EXPECT_FLOAT_EQ(radio->getZoomScale(), 0.0f);
    EXPECT_EQ(radio->getAnchorPoint(), engine::Vec2(0.0f, 0.5f));
    EXPECT_EQ(radio->getPosition(), engine::Vec2(30.0f, 40.0f));
    engine::Label* label = nullptr;
    // The label is found by its type because the factory returns only the radio button. Should
    // there be several labels, the last one is taken.
    for (engine::Node* child : radio->getChildren()) {
        if (auto* l = dynamic_cast<engine::Label*>(child)) label = l;
    }
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "A");
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::CENTER);
    // A child's position counts from its parent's lower left corner, so half the picture size,
    // together with the centred anchor, puts the text in the middle.
    EXPECT_EQ(label->getPosition(), engine::Vec2(imageSize.width * 0.5f, imageSize.height * 0.5f));
    EXPECT_EQ(label->getTTFConfig().fontFilePath, "Roboto-Bold.ttf");
}

TEST_F(UIUtilsTest, AnAbsentUiSectionReadsAsEmptyAndZero)
{
    // The key exists but holds a string, so a lookup of "button" inside it has no object to
    // search. The factory must still return a button, with an empty font name and a white title.
    vorn::context::config = json::parse(R"({"ui": "not an object"})");
    engine::ui::Button* button = vorn::UIUtils::createButton("x", nullptr, "n", vorn::UIUtils::TextureType::Local);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isPressedActionEnabled());
    EXPECT_EQ(button->getTitleFontName(), "");
    EXPECT_EQ(button->getTitleColor(), engine::Color3B::WHITE);
    // Worth checking because a non-const operator[] of this JSON library inserts missing keys, so
    // a careless read could alter the configuration.
    EXPECT_EQ(vorn::context::config, json::parse(R"({"ui": "not an object"})")) << "reading changes nothing";
}

}  // namespace
