/*
 * Covers the message box from construction to closing. A configuration number passed to init picks
 * the buttons, showMessageBox fills in the text and callbacks and makes the box visible and modal,
 * and a tapped button either runs its callback or closes the box. Texts and sizes come from the
 * shared language and config tables, which are read while the box is being built, so tests that
 * alter them do so before making one.
 */
#include "framework/ui/MessageBoxLayer.h"

#include <gtest/gtest.h>

#include <new>
#include <vector>

#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Scale9Sprite.h"
#include "framework/ui/LayoutUtils.h"
#include "framework/ui/DialogFixture.h"

namespace {

class MessageBoxLayerTest : public DialogFixture {
protected:
    // Made and initialised as callers do; on the scene, not shown.
    MessageBoxLayer* makeBox(int configuration)
    {
        auto* box = new (std::nothrow) MessageBoxLayer();
        EXPECT_TRUE(box->init(scene, configuration));
        box->autorelease();
        return box;
    }
    static engine::Node* background(MessageBoxLayer* box) { return box->getChildByTag(BaseDialogLayer::kBackgroundTag); }
    // Buttons are children of the background, not of the box. The result is null when the
    // configuration left the button out, which the tests use to check for absence.
    static engine::ui::Button* button(MessageBoxLayer* box, const char* name)
    {
        return dynamic_cast<engine::ui::Button*>(background(box)->getChildByName(name));
    }
};

TEST_F(MessageBoxLayerTest, ConfigurationChoosesTheButtonsAndTheirPlaces)
{
    struct Case {
        int configuration;
        bool ok;
        bool cancel;
        float okX;
    };
    // The background is 480 wide: a lone OK sits at half, 240, while a pair sits at a quarter and
    // three quarters, 120 and 360. An unlisted value such as 7 gives a box with no buttons.
    const std::vector<Case> cases{{1, true, false, 240.0f}, {2, true, true, 120.0f}, {7, false, false, 0.0f}};
    for (const Case& c : cases) {
        MessageBoxLayer* box = makeBox(c.configuration);
        EXPECT_EQ(box->getParent(), scene);
        EXPECT_EQ(box->getName(), "messageBox");
        EXPECT_EQ(box->getLocalZOrder(), MessageBoxLayer::kZOrder);
        EXPECT_FALSE(box->isVisible());
        engine::ui::Button* ok = button(box, "button1");
        engine::ui::Button* cancel = button(box, "button2");
        // Fatal on a mismatch, because the blocks below dereference the buttons. The cancel block
        // also reads ok, which holds since no case has cancel alone.
        ASSERT_EQ(ok != nullptr, c.ok) << c.configuration;
        ASSERT_EQ(cancel != nullptr, c.cancel) << c.configuration;
        if (ok) {
            EXPECT_EQ(ok->getTitleText(), "Đồng ý");
            EXPECT_FLOAT_EQ(ok->getPositionX(), c.okX);
            EXPECT_FLOAT_EQ(ok->getPositionY(), ok->getContentSize().height * 0.5f + 24.0f);
        }
        if (cancel) {
            EXPECT_EQ(cancel->getTitleText(), "Để sau");
            EXPECT_FLOAT_EQ(cancel->getPositionX(), 360.0f);
            EXPECT_FLOAT_EQ(cancel->getPositionY(), ok->getPositionY());
        }
        // Takes the box away so that the next round starts without another child of the same name.
        box->removeFromParent();
    }
}

TEST_F(MessageBoxLayerTest, TheTextGoesToTheCentredLabelAndTheBoxBecomesModal)
{
    addTouchCounter();
    MessageBoxLayer* box = makeBox(1);
    box->showMessageBox("Xin chào", nullptr, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->getPosition(), engine::Vec2(0.0f, 0.0f));
    engine::Node* bg = background(box);
    EXPECT_EQ(bg->getPosition(), LayoutUtils::visibleCenter());
    EXPECT_EQ(bg->getContentSize(), engine::Size(480.0f, 280.0f));
    auto* label = dynamic_cast<engine::Label*>(bg->getChildByTag(MessageBoxLayer::kLabelTag));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Xin chào");
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    // Half of 480 by 280, so the label is centred in the background's own space, not the window's.
    EXPECT_EQ(label->getPosition(), engine::Vec2(240.0f, 140.0f));
    auto* title = dynamic_cast<engine::Label*>(bg->getChildByName("title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Thông báo");
    // Centred across, and 40 below the top edge of the 280 high background.
    EXPECT_EQ(title->getPosition(), engine::Vec2(240.0f, 240.0f));

    // This point lies outside the 480 by 280 background, so the box takes touches over the whole
    // window and not just over its own picture.
    engine().tapAt(engine::Vec2(10.0f, 10.0f));
    EXPECT_EQ(touchesBeneath, 0);
    // A null OK callback means the button closes the box, after which the same outside tap reaches
    // the counter.
    engine().tap(button(box, "button1"));
    EXPECT_EQ(scene->getChildByName("messageBox"), nullptr);  // the tap's frame freed it
    engine().tapAt(engine::Vec2(10.0f, 10.0f));
    EXPECT_EQ(touchesBeneath, 1);
}

TEST_F(MessageBoxLayerTest, WithoutCallbacksEitherButtonCloses)
{
    // A fresh box for each button, since the first tap destroys the box it belongs to.
    for (const char* name : {"button1", "button2"}) {
        MessageBoxLayer* box = makeBox(2);
        box->showMessageBox("?", nullptr, nullptr);
        engine().tap(button(box, name));
        EXPECT_EQ(scene->getChildByName("messageBox"), nullptr) << name;
        engine().step();
    }
}

TEST_F(MessageBoxLayerTest, ASetCallbackReplacesTheClosing)
{
    std::vector<MessageBoxLayer*> oks;
    int cancels = 0;
    MessageBoxLayer* box = makeBox(2);
    // The OK callback only records its sender and leaves the box open, which shows that a callback
    // takes over the closing completely. The cancel callback has to call close itself. Both
    // capture locals by reference, so the box must not outlive this test body.
    box->showMessageBox("?", [&](MessageBoxLayer* sender) { oks.push_back(sender); },
                        [&](MessageBoxLayer* sender) {
                            ++cancels;
                            sender->close(false);
                        });
    engine().tap(button(box, "button1"));
    ASSERT_EQ(oks.size(), 1u);
    EXPECT_EQ(oks[0], box);
    EXPECT_EQ(box->getParent(), scene);  // still open
    EXPECT_TRUE(box->isShown());
    engine().tap(button(box, "button2"));
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(scene->getChildByName("messageBox"), nullptr);  // the tap's frame freed it
}

TEST_F(MessageBoxLayerTest, NoTitleWhenTheLanguageLacksIt)
{
    // Erased before the box is made, because the title label is created during init.
    vorn::context::lang.erase("Title");
    MessageBoxLayer* box = makeBox(1);
    EXPECT_EQ(background(box)->getChildByName("title"), nullptr);
}

TEST_F(MessageBoxLayerTest, ZeroSizeKeepsTheImageSizeAndTheCloseButtonFollowsTheType)
{
    // A reference into the shared config, so these writes take effect for the next box built.
    auto& dialog = vorn::context::config["ui"]["dialog"];
    dialog["width"] = 0;
    dialog["height"] = 0;
    dialog["buttonType"] = 1;
    MessageBoxLayer* box = makeBox(1);
    auto* bg = dynamic_cast<engine::ui::Scale9Sprite*>(background(box));
    ASSERT_NE(bg, nullptr);
    ASSERT_TRUE(bg->hasPicture());
    // A width and height of 0 mean no stretching: the background keeps the size of its picture.
    EXPECT_EQ(bg->getContentSize(), bg->getOriginalSize());
    engine::ui::Button* closeButton = button(box, "closeX");
    ASSERT_NE(closeButton, nullptr);
    // The close button is centred on the background's top right corner, so it follows whatever
    // size the picture has.
    EXPECT_EQ(closeButton->getPosition(), engine::Vec2(bg->getContentSize().width, bg->getContentSize().height));

    // The empty OK callback would keep the box open; the corner button doesn't consult it.
    box->showMessageBox("?", [](MessageBoxLayer*) {}, nullptr);
    engine().tap(closeButton);  // closes whatever the callbacks
    EXPECT_EQ(scene->getChildByName("messageBox"), nullptr);  // the tap's frame freed it
}

}  // namespace
