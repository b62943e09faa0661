/*
 * Builds buttons through the addButton and addTextButton overloads in a running scene, then reads
 * placement, name or tag, pictures and title back from the button and the scene. Most tests go on
 * to send synthetic touches and count the callbacks. The scene, the image names and imageSize come
 * from WidgetFixture. The shortest text form takes its picture and font from the global
 * vorn::context::config, so that must be filled before the call and emptied after the test.
 */
#include "framework/ui/ButtonFactory.h"

#include <cstdio>
#include <filesystem>

#include "app/shell/DataUtil.h"
#include "engine/text/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "WidgetFixture.h"

namespace {

class ButtonFactoryTest : public WidgetFixture {};

TEST_F(ButtonFactoryTest, ThreeImageButtonIsPlacedNamedAndAddedWithItsPictures)
{
    engine::ui::Button* button = vorn::addButton(scene, kImage, kOtherImage, kImage, {0.0f, 1.0f}, {120.0f, 300.0f},
                                                 nullptr, "ok", vorn::TextureType::Local);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getParent(), scene);
    EXPECT_EQ(scene->getChildByName("ok"), button);
    EXPECT_EQ(button->getAnchorPoint(), engine::Vec2(0.0f, 1.0f));
    EXPECT_EQ(button->getPosition(), engine::Vec2(120.0f, 300.0f));
    EXPECT_EQ(button->getContentSize(), imageSize);
    // Three separate pictures leave the pressed zoom off, while the one-image form below turns it
    // on, having no other picture to show the press with.
    EXPECT_FALSE(button->isPressedActionEnabled());
}

TEST_F(ButtonFactoryTest, EveryFormCallsItsCallbackOncePerReleaseWithTheButton)
{
    int calls = 0;
    engine::Ref* sender = nullptr;
    // The lambda holds references to locals of this test, so the buttons may only be tapped while
    // the test body runs.
    auto callback = [&](engine::Ref* s) { ++calls; sender = s; };
    const engine::Vec2 mid(0.5f, 0.5f);
    // One button per overload, all sharing the same callback. They stand 200 points or more apart,
    // so the sender tells which button a tap reached.
    engine::ui::Button* buttons[] = {
        vorn::addButton(scene, kImage, kImage, kImage, mid, {100, 100}, callback, "three", vorn::TextureType::Local),
        vorn::addButton(scene, kImage, kImage, mid, {300, 100}, callback, "two", vorn::TextureType::Local),
        vorn::addButton(scene, kImage, mid, {500, 100}, callback, "one", vorn::TextureType::Local),
        vorn::addButton(scene, kFrame, mid, {500, 300}, callback, "frame", vorn::TextureType::SpriteFrame),
    };
    for (engine::ui::Button* button : buttons) {
        ASSERT_NE(button, nullptr);
        // Both values start afresh for each button. The count is not reset again before the
        // slide-off, so a second reading of 1 means that the slide added nothing to the tap's
        // call.
        calls = 0;
        sender = nullptr;
        engine().tap(button);
        EXPECT_EQ(calls, 1) << button->getName();
        EXPECT_EQ(sender, button) << button->getName();
        engine().pressAndSlideOff(button);
        EXPECT_EQ(calls, 1) << button->getName() << ": sliding off is no release";
    }
}

TEST_F(ButtonFactoryTest, OneImageFormHasThePressedZoomAndTheImageAsSelectedPicture)
{
    engine::ui::Button* button =
        vorn::addButton(scene, kImage, {0.5f, 0.5f}, {400, 240}, nullptr, "close", vorn::TextureType::Local);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isPressedActionEnabled());
    EXPECT_EQ(button->getContentSize(), imageSize);
    // Held down, the selected picture shows: it is the same image.
    engine().touchBegin(1, testing_support::EngineHarness::centreOf(button));
    // The frame is run while the finger is still down, so that the highlight can be read before
    // touchEnd takes it away.
    engine().step();
    EXPECT_TRUE(button->isHighlighted());
    // The frame is checked with ASSERT before the size is read, because a renderer without a
    // picture would make the size check meaningless.
    ASSERT_NE(button->getRendererClicked()->getSpriteFrame(), nullptr);
    EXPECT_EQ(button->getRendererClicked()->getOriginalSize(), imageSize);
    engine().touchEnd(1, testing_support::EngineHarness::centreOf(button));
    engine().step();
}

TEST_F(ButtonFactoryTest, AnEmptyCallbackIgnoresTaps)
{
    engine::ui::Button* button =
        vorn::addButton(scene, kImage, {0.5f, 0.5f}, {400, 240}, nullptr, "silent", vorn::TextureType::Local);
    ASSERT_NE(button, nullptr);
    engine().tap(button);  // must not call an empty callable
    EXPECT_EQ(scene->getChildByName("silent"), button);
}

}  // namespace

namespace {

class TextButtonTest : public WidgetFixture {
protected:
    // The configuration is global and would outlive the test, so a value set by
    // ConfiguredFormIsPlacedAndTagged would reach later tests in the same process. It is emptied
    // here even when an ASSERT has left the test body early.
    void TearDown() override
    {
        vorn::context::config = nullptr;
        WidgetFixture::TearDown();
    }
};

TEST_F(TextButtonTest, TrueTypeFormIsTaggedTitledAndZoomed)
{
    int calls = 0;
    engine::ui::Button* button =
        vorn::addTextButton(scene, kImage, "Roboto-Bold.ttf", 18, "Chơi lại", {0.0f, 0.5f}, {200.0f, 100.0f},
                            [&](engine::Ref*) { ++calls; }, 7, vorn::TextureType::Local);
    ASSERT_NE(button, nullptr);
    // The integer argument ends up as the tag; the forms that take a string there set the name
    // instead.
    EXPECT_EQ(scene->getChildByTag(7), button);
    EXPECT_EQ(button->getTitleText(), "Chơi lại");
    EXPECT_EQ(button->getTitleFontName(), "Roboto-Bold.ttf");
    EXPECT_FLOAT_EQ(button->getTitleFontSize(), 18.0f);
    EXPECT_TRUE(button->isPressedActionEnabled());
    EXPECT_EQ(button->getAnchorPoint(), engine::Vec2(0.0f, 0.5f));
    EXPECT_EQ(button->getPosition(), engine::Vec2(200.0f, 100.0f));
    engine().tap(button);
    EXPECT_EQ(calls, 1);
}

TEST_F(TextButtonTest, BitmapFontFormCentresItsLabel)
{
    // A one-glyph text bitmap font over the shipped picture, written for the test.
    const std::string fnt = engine().writablePath() + "digits.fnt";
    // The picture goes beside the .fnt file because the page line names it without a folder.
    // Without an overwrite option copy_file throws when the target exists, so the writable folder
    // must not already hold a page.png.
    std::filesystem::copy_file(std::string(QUIZ_RESOURCES_DIR) + "/images/btn_bg.png",
                               engine().writablePath() + "page.png");
    {
        // The file has to be closed before addTextButton reads it, since text still in the stdio
        // buffer would be missing from the font. The only glyph described is id 49, the character
        // "1", which is why the button's text is "1".
        std::FILE* f = std::fopen(fnt.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fprintf(f, "info face=\"t\" size=16\ncommon lineHeight=16 base=12 scaleW=64 scaleH=64 pages=1\n"
                        "page id=0 file=\"page.png\"\nchars count=1\n"
                        "char id=49 x=0 y=0 width=8 height=12 xoffset=0 yoffset=0 xadvance=9 page=0\n");
        std::fclose(f);
    }
    int calls = 0;
    engine::ui::Button* button = vorn::addTextButton(scene, kImage, fnt, "1", {0.5f, 0.5f}, {400.0f, 240.0f},
                                                     [&](engine::Ref*) { ++calls; }, "bm", vorn::TextureType::Local);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(scene->getChildByName("bm"), button);
    EXPECT_TRUE(button->isPressedActionEnabled());
    engine::Label* label = nullptr;
    for (engine::Node* child : button->getChildren()) {
        // The bitmap label is a child of the button, so it is searched for among the children; the
        // isBitmapFont test passes over any label of another kind.
        if (auto* l = dynamic_cast<engine::Label*>(child); l != nullptr && l->isBitmapFont()) label = l;
    }
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "1");
    // The position is in the button's own space, measured from its bottom-left corner, so half the
    // image size is the centre wherever the button stands.
    EXPECT_EQ(label->getPosition(), engine::Vec2(imageSize.width * 0.5f, imageSize.height * 0.5f));
    engine().tap(button);
    EXPECT_EQ(calls, 1);
}

TEST_F(TextButtonTest, ConfiguredFormIsPlacedAndTagged)
{
    // This form is given no picture, font or size, so all three have to be in the configuration
    // before the call. Size 21 differs from the 18 used above, which shows that the value is
    // really read from here.
    vorn::context::config = nlohmann::json::parse(
        R"({"ui": {"button": {"normalImage": "btn_bg.png", "fontName": "Roboto-Bold.ttf", "fontSize": 21}}})");
    int calls = 0;
    engine::ui::Button* button = vorn::addTextButton(scene, "Đồng ý", {1.0f, 0.0f}, {600.0f, 50.0f},
                                                     [&](engine::Ref*) { ++calls; }, 3, vorn::TextureType::Local);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(scene->getChildByTag(3), button);
    // Tagging leaves the name empty, so a button made this way can be found by its tag only.
    EXPECT_EQ(button->getName(), "");
    EXPECT_EQ(button->getTitleText(), "Đồng ý");
    EXPECT_FLOAT_EQ(button->getTitleFontSize(), 21.0f);
    EXPECT_EQ(button->getAnchorPoint(), engine::Vec2(1.0f, 0.0f));
    EXPECT_EQ(button->getPosition(), engine::Vec2(600.0f, 50.0f));
    engine().tap(button);
    EXPECT_EQ(calls, 1);
}

}  // namespace
