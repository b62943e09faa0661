/*
 * A modal dialog layer is shown and closed while a counter beneath it records the touches that get
 * through. Showing the dialog installs a touch listener and closing it removes that listener. The
 * flag given to show() decides whether close() removes the dialog from its parent or parks it,
 * hidden, below the window for another show. The frame comes either from arguments in code or from
 * the global configuration, which has to be set before the dialog is made.
 */
#include "framework/ui/BaseDialogLayer.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Scale9Sprite.h"
#include "framework/ui/LayoutUtils.h"
#include "framework/ui/DialogFixture.h"

namespace {

class BaseDialogLayerTest : public DialogFixture {
protected:
    // A bare dialog on the scene.
    BaseDialogLayer* addBareDialog()
    {
        BaseDialogLayer* dialog = BaseDialogLayer::create("", "", engine::Size::ZERO);
        scene->addChild(dialog);
        return dialog;
    }

    // The configured frame, on the scene.
    BaseDialogLayer* addConfiguredDialog()
    {
        // The two-step construction runs the init() without arguments, which reads the
        // configuration. autorelease() hands over the first reference, and addChild() then keeps
        // the dialog alive.
        auto* dialog = new BaseDialogLayer();
        EXPECT_TRUE(dialog->init());
        dialog->autorelease();
        scene->addChild(dialog);
        return dialog;
    }

    static const engine::Vec2 kBelow;
};

const engine::Vec2 BaseDialogLayerTest::kBelow(0.0f, -480.0f);

TEST_F(BaseDialogLayerTest, EmptyBackgroundGivesABareFullWindowOverlay)
{
    BaseDialogLayer* dialog = addBareDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getChildrenCount(), 0u);
    EXPECT_EQ(dialog->getContentSize(), engine::Director::getInstance()->getWinSize());
    EXPECT_EQ(dialog->getPosition(), engine::Vec2(0.0f, 0.0f));
    EXPECT_EQ(dialog->getOpacity(), 0);
}

TEST_F(BaseDialogLayerTest, ShownItSwallowsTouchesClosedItLetsThemThrough)
{
    addTouchCounter();
    BaseDialogLayer* dialog = addBareDialog();
    engine().tapAt(LayoutUtils::visibleCenter());
    EXPECT_EQ(touchesBeneath, 1);  // created, not shown: not modal

    dialog->show(false);
    EXPECT_EQ(dialog->getOpacity(), 144);
    engine().tapAt(LayoutUtils::visibleCenter());
    // The second tap is near a corner, so the overlay must take touches over its whole area and
    // not just in the middle. The count stays at 1 from before the show.
    engine().tapAt(engine::Vec2(5.0f, 5.0f));
    EXPECT_EQ(touchesBeneath, 1);

    dialog->close(false);
    engine().tapAt(LayoutUtils::visibleCenter());
    EXPECT_EQ(touchesBeneath, 2);
}

TEST_F(BaseDialogLayerTest, ShowingTwiceLeavesOneListenerThatCloseRemoves)
{
    addTouchCounter();
    BaseDialogLayer* dialog = addBareDialog();
    dialog->show(false);
    // The second show must not add another listener, since close() takes away one and the leftover
    // would go on blocking the scene.
    dialog->show(false);
    engine().tapAt(LayoutUtils::visibleCenter());
    EXPECT_EQ(touchesBeneath, 0);
    dialog->close(false);  // a second, leaked listener would still swallow here
    engine().tapAt(LayoutUtils::visibleCenter());
    EXPECT_EQ(touchesBeneath, 1);
}

TEST_F(BaseDialogLayerTest, CloseRemovesOrParksBelowTheVisibleArea)
{
    BaseDialogLayer* removed = addBareDialog();
    removed->show(true);
    removed->close(false);
    // The parent lets go of the dialog at once, but the object can still be queried here because
    // it is freed only at the end of the frame.
    EXPECT_EQ(removed->getParent(), nullptr);  // alive until the frame ends
    engine().step();

    addTouchCounter();
    BaseDialogLayer* parked = addBareDialog();
    parked->show(false);
    // Shown with false, the dialog keeps its parent after closing and is only hidden and moved
    // down, so the same object can be shown again.
    parked->close(false);
    EXPECT_EQ(parked->getParent(), scene);
    EXPECT_FALSE(parked->isVisible());
    EXPECT_EQ(parked->getPosition(), kBelow);

    parked->show(false);
    EXPECT_TRUE(parked->isVisible());
    EXPECT_EQ(parked->getPosition(), engine::Vec2(0.0f, 0.0f));
    engine().tapAt(LayoutUtils::visibleCenter());
    EXPECT_EQ(touchesBeneath, 0);
}

TEST_F(BaseDialogLayerTest, CodeBuiltFrameCloseButtonTakesItsTouchAndClosesTheDialog)
{
    addTouchCounter();
    BaseDialogLayer* dialog = BaseDialogLayer::create("alert_bg.png", "btnmfx_off.png", engine::Size(10.0f, 20.0f));
    ASSERT_NE(dialog, nullptr);
    scene->addChild(dialog);
    auto* bg = dynamic_cast<engine::ui::Scale9Sprite*>(dialog->getChildByName("bg"));
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getPosition(), LayoutUtils::visibleCenter());
    EXPECT_GT(bg->getContentSize().width, 0.0f);
    auto* closeButton = dynamic_cast<engine::ui::Button*>(bg->getChildByName("closeX"));
    ASSERT_NE(closeButton, nullptr);
    EXPECT_EQ(closeButton->getAnchorPoint(), engine::Vec2(1.0f, 1.0f));
    // The size passed to create() is the button's inset from the top right corner: 10 to the left
    // and 20 down. With the anchor at (1, 1), it is the button's own top right corner that lies
    // there.
    EXPECT_EQ(closeButton->getPosition(),
              engine::Vec2(bg->getContentSize().width - 10.0f, bg->getContentSize().height - 20.0f));

    dialog->show(false);
    engine().tap(bg);  // the background is no widget: the dialog takes it
    EXPECT_TRUE(dialog->isShown());
    EXPECT_EQ(touchesBeneath, 0);
    // The button has to receive its touch even though the dialog swallows touches. The count stays
    // 0, so the tap that closes the dialog does not also reach the scene.
    engine().tap(closeButton);
    EXPECT_FALSE(dialog->isShown());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(touchesBeneath, 0);
}

TEST_F(BaseDialogLayerTest, ConfiguredFrameWaitsBelowWithTheConfiguredBackground)
{
    BaseDialogLayer* dialog = addConfiguredDialog();
    // A configured dialog starts at the parked position, so it is out of view until show() moves
    // it to the origin.
    EXPECT_EQ(dialog->getPosition(), kBelow);
    auto* bg = dynamic_cast<engine::ui::Scale9Sprite*>(dialog->getChildByTag(BaseDialogLayer::kBackgroundTag));
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getName(), "bg");
    EXPECT_TRUE(bg->hasPicture());
    EXPECT_EQ(bg->getContentSize(), engine::Size(480.0f, 280.0f));
    EXPECT_EQ(bg->getPosition(), LayoutUtils::visibleCenter());
    EXPECT_EQ(bg->getChildByName("closeX"), nullptr);  // the shipped "buttonType" is 0
}

TEST_F(BaseDialogLayerTest, ConfiguredCloseButtonSitsOnTheCornerAndCloses)
{
    // The setting is changed before the dialog is made, because the button is added while the
    // frame is being built.
    vorn::context::config["ui"]["dialog"]["buttonType"] = 1;
    BaseDialogLayer* dialog = addConfiguredDialog();
    engine::Node* bg = dialog->getChildByTag(BaseDialogLayer::kBackgroundTag);
    auto* closeButton = dynamic_cast<engine::ui::Button*>(bg->getChildByName("closeX"));
    ASSERT_NE(closeButton, nullptr);
    // The background is 480 by 280 and the button has no inset here, so it sits exactly on the top
    // right corner.
    EXPECT_EQ(closeButton->getPosition(), engine::Vec2(480.0f, 280.0f));

    dialog->show(false);
    engine().tap(closeButton);
    EXPECT_FALSE(dialog->isShown());
    EXPECT_EQ(dialog->getPosition(), kBelow);
}

TEST_F(BaseDialogLayerTest, ConfiguredFrameWithoutConfigurationIsAnEmptyFrame)
{
    // With no configuration the background node must still exist, without a picture and with zero
    // size, so that code looking it up by tag finds it.
    vorn::context::config = nullptr;
    BaseDialogLayer* dialog = addConfiguredDialog();
    auto* bg = dynamic_cast<engine::ui::Scale9Sprite*>(dialog->getChildByTag(BaseDialogLayer::kBackgroundTag));
    ASSERT_NE(bg, nullptr);
    EXPECT_FALSE(bg->hasPicture());
    EXPECT_EQ(bg->getContentSize(), engine::Size::ZERO);
    // Even the empty frame follows the usual cycle: shown with true, it is removed from its parent
    // on close.
    dialog->show(true);
    dialog->close(false);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

}  // namespace
