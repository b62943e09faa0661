/*
 * Animations are built from sprite frames already in the cache, either by a numbered name pattern
 * or by a list of names. Names that match nothing are skipped, so an animation can hold fewer
 * frames than were asked for.
 */
#include "framework/ui/AnimationUtil.h"

#include <gtest/gtest.h>

#include "engine/cache/Animation.h"
#include "engine/cache/SpriteFrameCache.h"
#include "framework/ui/DialogFixture.h"

namespace {

class AnimationUtilTest : public DialogFixture {};

TEST_F(AnimationUtilTest, TakesTheCachedFramesInOrder)
{
    auto* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("loading/loading.plist");
    // Starting at 4 with a count of 3 asks for loading4, loading5 and loading6. The last is
    // missing, which leaves 2 frames, and 4 frames per second gives a delay of 1 / 4 = 0.25.
    engine::Animation* numbered = vorn::AnimationUtil::create("loading%i.png", 4, 3, 4.0f);
    ASSERT_EQ(numbered->getFrames().size(), 2u);  // loading6.png is neither frame nor file
    EXPECT_EQ(numbered->getFrames()[1]->getSpriteFrame(), frames->getSpriteFrameByName("loading5.png"));
    EXPECT_FLOAT_EQ(numbered->getDelayPerUnit(), 0.25f);

    engine::Animation* listed = vorn::AnimationUtil::create({"loading2.png", "nothing.png", "loading1.png"}, 2.0f);
    ASSERT_EQ(listed->getFrames().size(), 2u);
    EXPECT_EQ(listed->getFrames()[0]->getSpriteFrame(), frames->getSpriteFrameByName("loading2.png"));
    EXPECT_EQ(vorn::AnimationUtil::create("loading3.png", 1.0f)->getFrames().size(), 1u);
}

}  // namespace
