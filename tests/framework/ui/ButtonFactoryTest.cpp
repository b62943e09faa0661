#include "framework/ui/ButtonFactory.h"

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
    EXPECT_FALSE(button->isPressedActionEnabled());
}

TEST_F(ButtonFactoryTest, EveryFormCallsItsCallbackOncePerReleaseWithTheButton)
{
    int calls = 0;
    engine::Ref* sender = nullptr;
    auto callback = [&](engine::Ref* s) { ++calls; sender = s; };
    const engine::Vec2 mid(0.5f, 0.5f);
    engine::ui::Button* buttons[] = {
        vorn::addButton(scene, kImage, kImage, kImage, mid, {100, 100}, callback, "three", vorn::TextureType::Local),
        vorn::addButton(scene, kImage, kImage, mid, {300, 100}, callback, "two", vorn::TextureType::Local),
        vorn::addButton(scene, kImage, mid, {500, 100}, callback, "one", vorn::TextureType::Local),
        vorn::addButton(scene, kFrame, mid, {500, 300}, callback, "frame", vorn::TextureType::SpriteFrame),
    };
    for (engine::ui::Button* button : buttons) {
        ASSERT_NE(button, nullptr);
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
    engine().step();
    EXPECT_TRUE(button->isHighlighted());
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
