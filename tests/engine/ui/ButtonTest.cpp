/*
 * Drives buttons through simulated touches and frames, then checks which picture is visible, how
 * large the button is and whether clicks arrive. The fixture supplies the scene, generated
 * pictures and the engine harness. Tests that send touches first place the button and add it to
 * the scene. The title and size tests read the button directly, without running a frame.
 */
#include "WidgetFixture.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Scale9Sprite.h"

using namespace engine;
using engine::ui::Button;
using testing_support::EngineHarness;

namespace {

class ButtonTest : public WidgetFixture {};

TEST_F(ButtonTest, EachStateShowsItsPictureOrFallsBackToTheNormalOne)
{
    const std::string normal = picture("normal.png", 80, 40), pressed = picture("pressed.png", 80, 40),
                      disabled = picture("disabled.png", 80, 40);
    struct Case {
        const char* name;
        std::string pressedImage, disabledImage;
        bool pressedShowsOwn, disabledShowsOwn;
    };
    // Each row says whether the pressed and disabled looks have a picture of their own. Where they
    // don't, the normal picture has to stay visible, so the checks below compare it with the
    // negated flag.
    const Case cases[] = {
        {"all three", pressed, disabled, true, true},
        {"normal only", "", "", false, false},
        {"missing files", "no-pressed.png", "no-disabled.png", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Button* button = Button::create(normal, c.pressedImage, c.disabledImage);
        ASSERT_NE(button, nullptr);
        button->setPosition(400.0f, 240.0f);
        scene->addChild(button);
        EXPECT_EQ(button->getContentSize(), Size(80.0f, 40.0f));
        EXPECT_FALSE(button->isScale9Enabled());
        EXPECT_TRUE(button->getRendererNormal()->isVisible());

        // The touch is held across one frame so that the pressed look can be read before the
        // finger lifts.
        engine().touchBegin(1, EngineHarness::centreOf(button));
        engine().step();
        EXPECT_EQ(button->getRendererClicked()->isVisible(), c.pressedShowsOwn);
        EXPECT_EQ(button->getRendererNormal()->isVisible(), !c.pressedShowsOwn);
        engine().touchEnd(1, EngineHarness::centreOf(button));
        engine().step();
        EXPECT_TRUE(button->getRendererNormal()->isVisible());

        // Disabling is checked straight after the call, with no frame in between.
        button->setEnabled(false);
        EXPECT_EQ(button->getRendererDisabled()->isVisible(), c.disabledShowsOwn);
        EXPECT_EQ(button->getRendererNormal()->isVisible(), !c.disabledShowsOwn);
        // All cases use the same position, so the button is taken out before the next one is added
        // there.
        button->removeFromParent();
    }
}

TEST_F(ButtonTest, AMissingNormalPictureGivesAnEmptyButtonThatStillWorks)
{
    Button* button = Button::create("no-normal.png");
    // A picture that can't be found still yields a button. Only its renderer is empty, and the
    // name ends up in the log.
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->getRendererNormal()->hasPicture());
    EXPECT_TRUE(engine().logContains("no-normal.png"));
    // Sized by hand it is still tappable.
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize(Size(50.0f, 50.0f));
    button->setPosition(400.0f, 240.0f);
    int clicks = 0;
    button->addClickEventListener([&clicks](Ref*) { ++clicks; });
    scene->addChild(button);
    engine().tap(button);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TitleInTrueTypeFontWithSizeColourAndOutline)
{
    Button* button = Button::create(picture("btn_bg.png", 160, 50));
    button->setTitleFontName("RobotoCondensed-Bold.ttf");
    button->setTitleColor(Color3B(255, 255, 0));
    // The outline is set before the font size on purpose, since the test checks that changing the
    // size later does not drop it.
    button->setTitleOutline(Color4B(0, 0, 0, 255), 1);
    button->setTitleFontSize(20.0f);
    button->setTitleText(u8"Chơi lại");
    Label* title = button->getTitleRenderer();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(button->getTitleText(), u8"Chơi lại");
    EXPECT_EQ(title->getTTFConfig().fontFilePath, "RobotoCondensed-Bold.ttf");
    EXPECT_FLOAT_EQ(title->getTTFConfig().fontSize, 20.0f);
    EXPECT_TRUE(title->isOutlined()) << "the size change kept the outline";
    EXPECT_EQ(title->getTextColor(), Color4B(255, 255, 0, 255));
    // Centred over the picture, which still gives the size.
    EXPECT_EQ(button->getContentSize(), Size(160.0f, 50.0f));
    // Half of the 160 x 50 picture, so the title's position is its centre.
    EXPECT_EQ(title->getPosition(), Vec2(80.0f, 25.0f));
    EXPECT_GT(title->getContentSize().width, 20.0f);
}

TEST_F(ButtonTest, WithoutAPictureTheTitleGivesTheSize)
{
    Button* button = Button::create();
    button->setTitleFontName("Roboto-Bold.ttf");
    button->setTitleFontSize(24.0f);
    button->setTitleText("OK");
    // Read after the font and text are set, because both decide how large the label is.
    const Size titleSize = button->getTitleRenderer()->getContentSize();
    EXPECT_GT(titleSize.width, 0.0f);
    EXPECT_EQ(button->getContentSize(), titleSize);
}

TEST_F(ButtonTest, ScaleNineOnKeepsCornersOfAWantedSize)
{
    Button* button = Button::create(picture("btn_bg.png", 30, 30));
    button->setScale9Enabled(true);
    // With this left on, the size would follow the picture, so it is turned off before the wanted
    // size is set.
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize(Size(120.0f, 60.0f));
    ui::Scale9Sprite* normal = button->getRendererNormal();
    EXPECT_EQ(normal->getPreferredSize(), Size(120.0f, 60.0f));
    EXPECT_EQ(normal->getQuadCount(), 9u);
    const Quad& corner = normal->getQuad(0);  // top-left piece
    // The 30 x 30 picture is cut into thirds, giving 10 x 10 corners. Plain stretching to 120 x 60
    // would make that piece 40 x 20 instead.
    EXPECT_FLOAT_EQ(corner.tr.x - corner.bl.x, 10.0f);
    EXPECT_FLOAT_EQ(corner.tr.y - corner.bl.y, 10.0f);
}

}  // namespace
