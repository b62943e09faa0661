#include "framework/ui/ControlUtils.h"

#include <functional>

#include "WidgetFixture.h"

namespace {

class ControlUtilsTest : public WidgetFixture {
protected:
    // Adds the button at the centre of the scene so it can be tapped.
    engine::ui::Button* place(engine::ui::Button* button)
    {
        if (button == nullptr) return nullptr;
        EXPECT_EQ(button->getParent(), nullptr) << "the factory adds to no parent";
        button->setPosition({400.0f, 240.0f});
        scene->addChild(button);
        return button;
    }
};

TEST_F(ControlUtilsTest, ReleaseFormsCallOncePerTapAndNotWhenSlidOff)
{
    int calls = 0;
    engine::Ref* sender = nullptr;
    auto callback = [&](engine::Ref* s) { ++calls; sender = s; };
    using T = vorn::ControlUtils::TextureType;
    // Made one at a time: a stepped frame drains the autorelease pool.
    struct Case { const char* what; std::function<engine::ui::Button*()> make; };
    const Case cases[] = {
        {"local images", [&] { return vorn::ControlUtils::createButton(kImage, kOtherImage, T::Local, callback); }},
        {"cache frames", [&] { return vorn::ControlUtils::createButton(kFrame, kFrame, callback); }},
        {"one frame", [&] { return vorn::ControlUtils::createButton(kFrame, callback); }},
        {"titled",
         [&] { return vorn::ControlUtils::createButton(kFrame, kFrame, "Roboto-Bold.ttf", 22, "Chơi", callback); }},
    };
    for (const Case& c : cases) {
        engine::ui::Button* button = place(c.make());
        ASSERT_NE(button, nullptr) << c.what;
        EXPECT_EQ(button->getContentSize(), imageSize) << c.what;
        calls = 0;
        engine().tap(button);
        EXPECT_EQ(calls, 1) << c.what;
        EXPECT_EQ(sender, button) << c.what;
        engine().pressAndSlideOff(button);
        EXPECT_EQ(calls, 1) << c.what;
        button->removeFromParent();
    }
}

TEST_F(ControlUtilsTest, OneFrameFormZoomsAndTitledFormCarriesItsTitle)
{
    engine::ui::Button* single = vorn::ControlUtils::createButton(kFrame, nullptr);
    ASSERT_NE(single, nullptr);
    EXPECT_TRUE(single->isPressedActionEnabled());

    engine::ui::Button* titled =
        vorn::ControlUtils::createButton(kFrame, kFrame, "Roboto-Bold.ttf", 22, "Chơi", nullptr);
    ASSERT_NE(titled, nullptr);
    EXPECT_FALSE(titled->isPressedActionEnabled());
    EXPECT_EQ(titled->getTitleText(), "Chơi");
    EXPECT_EQ(titled->getTitleFontName(), "Roboto-Bold.ttf");
    EXPECT_FLOAT_EQ(titled->getTitleFontSize(), 22.0f);
}

TEST_F(ControlUtilsTest, EventKindFormFiresOnThatKindOnly)
{
    int calls = 0;
    engine::ui::Button* button = place(vorn::ControlUtils::createButton(
        kFrame, kFrame, vorn::ControlUtils::TouchEventType::Began, [&](engine::Ref*) { ++calls; }));
    ASSERT_NE(button, nullptr);
    const engine::Vec2 centre = testing_support::EngineHarness::centreOf(button);
    engine().touchBegin(1, centre);
    engine().step();
    EXPECT_EQ(calls, 1) << "the finger going down fires";
    engine().touchEnd(1, centre);
    engine().step();
    EXPECT_EQ(calls, 1) << "the release does not";
}

TEST_F(ControlUtilsTest, EmptyCallbackIgnoresTaps)
{
    engine::ui::Button* button =
        place(vorn::ControlUtils::createButton(kImage, kImage, vorn::ControlUtils::TextureType::Local, nullptr));
    ASSERT_NE(button, nullptr);
    engine().tap(button);
    EXPECT_EQ(button->getParent(), scene);
}

}  // namespace
