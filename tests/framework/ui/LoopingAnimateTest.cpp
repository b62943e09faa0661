/*
 * Checks that building a looping animation twice from equal arguments reuses one cached animation,
 * while other arguments give another. The sprite frames are loaded first, since the animation is
 * assembled from them by name.
 */
#include "framework/ui/LoopingAnimate.h"

#include <gtest/gtest.h>

#include "engine/actions/Animate.h"
#include "engine/actions/Repeat.h"
#include "engine/cache/Animation.h"
#include "engine/cache/AnimationCache.h"
#include "engine/cache/SpriteFrameCache.h"
#include "framework/ui/DialogFixture.h"

namespace {

class LoopingAnimateTest : public DialogFixture {};

TEST_F(LoopingAnimateTest, SameAnimationArgumentsShareOneCachedAnimation)
{
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("loading/loading.plist");
    // Unwraps the endless loop to the animation inside it; null if the inner action is of another
    // type.
    auto animationOf = [](const action::fluxion::RepeatForever& loop) {
        auto* animate = dynamic_cast<engine::Animate*>(loop.get()->getInnerAction());
        return animate ? animate->getAnimation() : nullptr;
    };
    // The cache key holds the interval as a whole number, so 10.7 and 10.2 both become 10 and
    // share an entry.
    action::fluxion::RepeatForever a = action::x::animate("loading%i.png", 1, 5, 10.7f);
    action::fluxion::RepeatForever b = action::x::animate("loading%i.png", 1, 5, 10.2f);
    ASSERT_NE(animationOf(a), nullptr);
    EXPECT_EQ(animationOf(a), animationOf(b));
    // The largest 32-bit unsigned value serves as the endless repeat count.
    EXPECT_EQ(a.get()->getTimes(), 4294967295u);
    EXPECT_EQ(engine::AnimationCache::getInstance()->getAnimation("loading1.pngfrom_1_to5_interval_10"),
              animationOf(a));
    EXPECT_EQ(animationOf(a)->getFrames().size(), 5u);
    EXPECT_NE(animationOf(action::x::animate("loading%i.png", 2, 3, 10.0f)), animationOf(a));
}

}  // namespace
