// PreferredSizeTo on the engine's nine-slice sprite, as the audience poll grows its bars.
#include <gtest/gtest.h>

#include "ActionFixture.h"
#include "action/PreferredSizeTo.h"
#include "action/fluxion/Fluxion.h"
#include "engine/ui/Scale9Sprite.h"

namespace {

using engine::Size;

using PreferredSizeToTest = actiontest::ActionFixture;

// Animates the preferred size of a nine-slice sprite and checks it half way and at the end, both
// growing and shrinking. A second test gives the same action to a plain node, where it must log a
// message, leave the size alone and still finish.
TEST_F(PreferredSizeToTest, GrowsANineSliceSpriteFromItsSizeAtStart)
{
    struct Case {
        const char* name;
        Size start, end, half;
    };
    const Case cases[] = {
        {"grows", Size(40.0f, 20.0f), Size(40.0f, 200.0f), Size(40.0f, 110.0f)},
        {"shrinks", Size(60.0f, 300.0f), Size(20.0f, 100.0f), Size(40.0f, 200.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ui::Scale9Sprite* bar = engine::ui::Scale9Sprite::create();
        ASSERT_NE(bar, nullptr);
        bar->setPreferredSize(c.start);
        scene_->addChild(bar);
        bar->runAction(action::fluxion::ActionInterval<action::PreferredSizeTo>(1.0f, c.end));
        // Thirty frames are half of the second: the height of the first case is then 20 + (200 -
        // 20) / 2 = 110.
        step(30);
        EXPECT_NEAR(bar->getPreferredSize().width, c.half.width, 0.01f);
        EXPECT_NEAR(bar->getPreferredSize().height, c.half.height, 0.01f);
        runToEnd(bar);
        // The end must be hit exactly, with no tolerance for rounding left over from the frames.
        EXPECT_EQ(bar->getPreferredSize(), c.end);
    }
}

TEST_F(PreferredSizeToTest, OnAnyOtherNodeItChangesNothing)
{
    node_->setContentSize(Size(10.0f, 10.0f));
    node_->runAction(action::PreferredSizeTo::create(0.2f, Size(50.0f, 50.0f)));
    // Checked before any frame has passed, so the message has to come by the time the action is
    // started.
    EXPECT_TRUE(engine().logContains("not a nine-slice sprite"));
    runToEnd(node_);
    EXPECT_EQ(node_->getContentSize(), Size(10.0f, 10.0f));
}

}  // namespace
