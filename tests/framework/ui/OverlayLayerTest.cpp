/*
 * Pins down the life cycle of the overlay: created transparent, shown and closed either at once or
 * by a fade, with virtual hooks and optional callbacks on the way. One helper class counts the
 * hooks, and another reports its own destruction through a static record. The order of hook,
 * callback and state change differs between the paths, and the tests fix that order as well as
 * what happens when a callback removes its own layer.
 */
#include "framework/ui/OverlayLayer.h"

#include <gtest/gtest.h>

#include <new>

#include "engine/scene/Sprite.h"
#include "framework/ui/DialogFixture.h"

namespace {

// Counts the hooks.
class CountingOverlay : public vorn::OverlayLayer {
public:
    // Two-phase construction: a layer whose init fails is deleted by hand, as no pool owns it yet.
    // On success the pool holds the only reference until the layer is added to a parent.
    static CountingOverlay* create(uint8_t opacity, float duration)
    {
        auto* layer = new (std::nothrow) CountingOverlay();
        if (!layer->init(engine::Color4B(0, 0, 0, 0), opacity, duration)) {
            delete layer;
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }
    void onShow() override { ++shows; }
    void onClose() override { ++closes; }
    int shows = 0;
    int closes = 0;
};

// Records in a static, so what happens once the layer is freed stays readable.
struct Watch {
    int hooks = 0;
    bool destroyed = false;
};
Watch watch;

class WatchedOverlay : public vorn::OverlayLayer {
public:
    static WatchedOverlay* create()
    {
        auto* layer = new (std::nothrow) WatchedOverlay();
        if (!layer->init()) {
            delete layer;
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }
    // Writes to the static record, because a member could not be read once the object is gone.
    ~WatchedOverlay() override { watch.destroyed = true; }
    void onShow() override { ++watch.hooks; }
    void onClose() override { ++watch.hooks; }
};

class OverlayLayerTest : public DialogFixture {
protected:
    // The overlay has a target opacity of 144 and a callback tied to this fixture's counter, so
    // hook counts and callback counts can be compared separately.
    CountingOverlay* addOverlay(float duration)
    {
        CountingOverlay* overlay = CountingOverlay::create(144, duration);
        overlay->setOnShowCallback([this](engine::Ref*) { ++showCallbacks; });
        scene->addChild(overlay);
        return overlay;
    }
    int showCallbacks = 0;
};

TEST_F(OverlayLayerTest, CreatedCoveringTheWindowTransparentAndNotShown)
{
    // The colour's alpha of 255 doesn't make the layer visible, and neither does the target of
    // 100: opacity stays 0 until it is shown.
    vorn::OverlayLayer* overlay = vorn::OverlayLayer::create(engine::Color4B(10, 20, 30, 255), 100, 0.5f);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getOpacity(), 0);
    EXPECT_EQ(overlay->getLocalZOrder(), 200);
    EXPECT_EQ(overlay->getPosition(), engine::Vec2(0.0f, 0.0f));
    EXPECT_EQ(overlay->getContentSize(), engine::Director::getInstance()->getWinSize());
    EXPECT_FALSE(overlay->isShown());
}

TEST_F(OverlayLayerTest, AnimatedShowFadesTheChildrenWithTheOverlay)
{
    CountingOverlay* overlay = addOverlay(1.0f);
    engine::Sprite* child = engine::Sprite::create();
    overlay->addChild(child);
    overlay->show(true);
    // 30 frames of 1/60 s make half a second. The overlay is at 144 / 2 = 72, and the child shows
    // its own opacity scaled by progress towards the target: 255 x 72 / 144 = 127.5, cut to 127.
    engine().step(30);  // half the fade
    EXPECT_EQ(overlay->getOpacity(), 72);
    EXPECT_EQ(child->getDisplayedOpacity(), 127);
    EXPECT_FALSE(overlay->isShown());
    EXPECT_EQ(overlay->shows, 0);

    // One frame more than the remaining half, so the fade is surely over and its completion step
    // has run.
    engine().step(31);
    EXPECT_EQ(overlay->getOpacity(), 144);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    // The child's own value was never changed; only the displayed one was scaled during the fade.
    EXPECT_EQ(child->getOpacity(), 255);
    EXPECT_TRUE(overlay->isShown());
    EXPECT_EQ(overlay->shows, 1);
    EXPECT_EQ(showCallbacks, 0);  // the animated path runs the hook only
}

TEST_F(OverlayLayerTest, ChildrenKeepTheirOpacityWhenSyncIsOff)
{
    CountingOverlay* overlay = addOverlay(1.0f);
    engine::Sprite* child = engine::Sprite::create();
    child->setOpacity(200);
    overlay->addChild(child);
    // With syncing on, the child shows 200 x 72 / 144 = 100.
    overlay->setOpacity(72);
    EXPECT_EQ(child->getDisplayedOpacity(), 100);
    // Once syncing is off, the overlay's 36 leaves the child at 200; with it on, the child would
    // drop to 50.
    overlay->setSyncOpecityChild(false);
    child->setOpacity(200);
    overlay->setOpacity(36);
    EXPECT_EQ(child->getDisplayedOpacity(), 200);
}

TEST_F(OverlayLayerTest, ShowAtOnceRunsTheCallbackAndCloseRunsTheHookBeforeTheFade)
{
    CountingOverlay* overlay = addOverlay(1.0f);
    // The immediate path sets the target opacity and runs both the callback and the hook before
    // show returns.
    overlay->show(false);
    EXPECT_EQ(overlay->getOpacity(), 144);
    EXPECT_TRUE(overlay->isShown());
    EXPECT_EQ(showCallbacks, 1);
    EXPECT_EQ(overlay->shows, 1);

    overlay->close(true);
    EXPECT_EQ(overlay->closes, 1);
    EXPECT_TRUE(overlay->isShown());  // until the fade ends
    // The closing fade is over within 0.1 s, although the overlay was given a duration of 1 s for
    // showing.
    engine().advance(0.1f);
    EXPECT_EQ(overlay->getOpacity(), 0);
    EXPECT_FALSE(overlay->isShown());

    // A layer that is no longer shown ignores close, so the hook can't run twice.
    overlay->close(false);  // closed already
    EXPECT_EQ(overlay->closes, 1);
}

TEST_F(OverlayLayerTest, CloseOnANeverShownLayerDoesNothing)
{
    for (bool animated : {false, true}) {
        CountingOverlay* overlay = addOverlay(1.0f);
        // Guards the early exit: neither the callback nor the hook may run, and no fade may be
        // started.
        overlay->setOnCloseCallback([](engine::Ref*) { FAIL() << "close callback"; });
        overlay->close(animated);
        EXPECT_EQ(overlay->closes, 0) << animated;
        EXPECT_EQ(overlay->getNumberOfRunningActions(), 0u) << animated;
    }
}

TEST_F(OverlayLayerTest, CompletionCallsRunTheirCallbacksAndHooks)
{
    CountingOverlay* overlay = addOverlay(1.0f);
    int closeCallbacks = 0;
    overlay->setOnCloseCallback([&](engine::Ref* sender) {
        EXPECT_EQ(sender, overlay);
        ++closeCallbacks;
    });
    // Called directly, without a fade, to show that completion alone sets the shown state and runs
    // both callback and hook.
    overlay->onCompleteShow();
    EXPECT_TRUE(overlay->isShown());
    EXPECT_EQ(showCallbacks, 1);
    EXPECT_EQ(overlay->shows, 1);
    overlay->onCompleteClose();
    EXPECT_FALSE(overlay->isShown());
    EXPECT_EQ(closeCallbacks, 1);
    EXPECT_EQ(overlay->closes, 1);
}

TEST_F(OverlayLayerTest, ACallbackThatRemovesItsLayerLeavesItAliveUntilTheCallReturns)
{
    // The three routes that run a callback and then the hook inside one call.
    enum Trigger { ShowAtOnce, CompleteShow, CompleteClose };
    for (Trigger trigger : {ShowAtOnce, CompleteShow, CompleteClose}) {
        SCOPED_TRACE(trigger);
        // Reset for each trigger, or the destruction seen in one round would pass for the next.
        watch = Watch();
        WatchedOverlay* overlay = WatchedOverlay::create();
        scene->addChild(overlay);
        engine().step();  // the pool has let go: the scene holds the only reference
        bool aliveAfterRemoval = false;
        // Removing the layer drops the scene's reference, the last one held outside. The flag is
        // taken right afterwards, while still inside the layer's own method.
        auto removeSelf = [&](engine::Ref* self) {
            static_cast<vorn::OverlayLayer*>(self)->removeFromParent();
            aliveAfterRemoval = !watch.destroyed;
        };
        // Nothing may touch overlay after the triggering call, since it is freed by then; the
        // checks below read only the static record and a local.
        if (trigger == CompleteClose) {
            overlay->setOnCloseCallback(removeSelf);
            overlay->onCompleteClose();
        } else {
            overlay->setOnShowCallback(removeSelf);
            if (trigger == ShowAtOnce) overlay->show(false);
            else overlay->onCompleteShow();
        }
        EXPECT_TRUE(aliveAfterRemoval);
        EXPECT_EQ(watch.hooks, 1);     // the hook after the callback ran on the live layer
        EXPECT_TRUE(watch.destroyed);  // which went when the call returned
    }
}

}  // namespace
