/*
 * Exercises showing an overlay by name on the screen that is currently running. The fixture
 * registers a managed screen, runs its scene and adds an overlay named "shop" whose callback
 * counts the shows. The tests then call showLayer with matching and non-matching names and read
 * the overlay's state without stepping the engine.
 */
#include "framework/ui/ShowLayer.h"

#include <gtest/gtest.h>

#include "engine/scene/LayerColor.h"
#include "framework/scene/SceneManager.h"
#include "framework/ui/OverlayLayer.h"
#include "support/EngineFixture.h"

namespace {

struct Screen : vorn::SceneBase<Screen> {
    bool init() override { return vorn::SceneBase<Screen>::init(); }
};

class ShowLayerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        manager()->registerScene<Screen>(true);
        screen = manager()->getScene<Screen>();
        ASSERT_NE(screen, nullptr);
        engine().runScene(screen->scene);
        overlay = vorn::OverlayLayer::create(engine::Color4B(0, 0, 0, 0), 144, 0.02f);
        ASSERT_NE(overlay, nullptr);
        overlay->setName("shop");
        overlay->setOnShowCallback([this](engine::Ref*) { ++shows; });
        screen->addChild(overlay);
    }
    void TearDown() override
    {
        EngineFixture::TearDown();
        // The manager is reached through a static instance, so a slot left set would carry a
        // dangling pointer into the next test. The reference in auto*& makes the assignment reach
        // the array itself.
        for (auto*& slot : manager()->scenes) slot = nullptr;  // the director reset freed them
    }
    static vorn::SceneManager* manager() { return vorn::SceneManager::getInstance(); }

    Screen* screen = nullptr;
    vorn::OverlayLayer* overlay = nullptr;
    int shows = 0;
};

TEST_F(ShowLayerTest, ShowsTheNamedOverlayAtOnce)
{
    ASSERT_FALSE(overlay->isShown());
    vorn::showLayer("shop");
    EXPECT_TRUE(overlay->isShown()) << "no fade to wait for";
    // 144 is the opacity given to create, already in full although no frame has run.
    EXPECT_EQ(overlay->getOpacity(), 144);
    EXPECT_EQ(shows, 1) << "the immediate show runs the show callback";
}

TEST_F(ShowLayerTest, OtherNamesOtherKindsAndPlainScenesAreLeftAlone)
{
    engine::LayerColor* plainLayer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
    plainLayer->setName("plain");
    screen->addChild(plainLayer);
    vorn::showLayer("missing");
    vorn::showLayer("plain");
    EXPECT_FALSE(overlay->isShown());
    EXPECT_EQ(plainLayer->getOpacity(), 0);

    // An overlay straight on a scene that holds no managed screen is not looked for.
    engine::Scene* plain = engine().runScene();
    vorn::OverlayLayer* loose = vorn::OverlayLayer::create(engine::Color4B(0, 0, 0, 0), 144, 0.02f);
    loose->setName("shop");
    plain->addChild(loose);
    vorn::showLayer("shop");
    EXPECT_FALSE(loose->isShown());
    // The loose overlay has no callback, so this count speaks only for the fixture's own overlay.
    EXPECT_EQ(shows, 0);
}

}  // namespace
