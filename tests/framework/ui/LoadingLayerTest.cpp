/*
 * Exercises the loading indicator through the global ShowLoading and HideLoading calls, finding
 * the layer on the running scene by its tag. Simulated time drives the spinner's frames and the
 * layer's own timeout, and taps on a counter beneath show when the layer swallows touches.
 */
#include "framework/ui/LoadingLayer.h"

#include <gtest/gtest.h>

#include "engine/cache/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "framework/scene/LoadingIndicator.h"
#include "framework/ui/LayoutUtils.h"
#include "framework/ui/DialogFixture.h"

namespace {

class LoadingLayerTest : public DialogFixture {
protected:
    // Looked up afresh on each call, so it gives null once the layer has closed instead of a stale
    // pointer.
    LoadingLayer* indicator() const { return dynamic_cast<LoadingLayer*>(scene->getChildByTag(LoadingLayer::kTag)); }
};

TEST_F(LoadingLayerTest, ShowPutsASpinnerOnTheRunningSceneAndLogs)
{
    vorn::ShowLoading();
    LoadingLayer* layer = indicator();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getLocalZOrder(), LoadingLayer::kZOrder);
    EXPECT_EQ(layer->getOpacity(), 16);
    EXPECT_TRUE(layer->isShown());
    EXPECT_TRUE(engine().logContains("show Loading...."));
    ASSERT_EQ(layer->getChildrenCount(), 1u);
    auto* spinner = dynamic_cast<engine::Sprite*>(layer->getChildren()[0]);
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->getPosition(), LayoutUtils::visibleCenter());

    // 10 frames per second: the third frame after 0.25 s.
    auto* frames = engine::SpriteFrameCache::getInstance();
    EXPECT_EQ(spinner->getSpriteFrame(), frames->getSpriteFrameByName("loading1.png"));
    engine().advance(0.25f);
    EXPECT_EQ(spinner->getSpriteFrame(), frames->getSpriteFrameByName("loading3.png"));
    // At 0.75 s seven frames have passed; 7 mod 5 = 2, which is the third frame again.
    engine().advance(0.5f);  // round again after five frames
    EXPECT_EQ(spinner->getSpriteFrame(), frames->getSpriteFrameByName("loading3.png"));
}

TEST_F(LoadingLayerTest, TouchesBeneathAreTakenWhileVisible)
{
    addTouchCounter();
    vorn::ShowLoading();
    engine().tapAt(LayoutUtils::visibleCenter());
    EXPECT_EQ(touchesBeneath, 0);
    // The layer stays on the scene here; being invisible is enough to let the touch through.
    indicator()->setVisible(false);
    engine().tapAt(LayoutUtils::visibleCenter());
    EXPECT_EQ(touchesBeneath, 1);
    vorn::HideLoading();
    engine().tapAt(LayoutUtils::visibleCenter());
    EXPECT_EQ(touchesBeneath, 2);
}

TEST_F(LoadingLayerTest, NobodyHidesItSoItClosesItselfAtTheEleventhSecond)
{
    vorn::ShowLoading();
    engine().advance(10.5f);
    ASSERT_NE(indicator(), nullptr);
    // Time is counted in whole seconds: after 10.5 s the counter stands at 10 and the layer is
    // still open. The next 0.6 s brings the eleventh tick, which closes it.
    EXPECT_FLOAT_EQ(indicator()->elapsedTime, 10.0f);
    engine().advance(0.6f);
    EXPECT_EQ(indicator(), nullptr);
}

}  // namespace
