/*
 * Steps a real director by hand and checks which sprite frame an animation shows at chosen
 * moments. The fixture cuts four frames from one texture, adds a smaller original frame, and puts
 * a sprite showing the original into a running scene. Each fixture test then runs an animation,
 * advances time, and compares the index that shown() gives with the expected one. The last test
 * needs no scene, since it only checks when creation is refused.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/Animate.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/cache/Animation.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace {

using namespace engine;

class AnimateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Director::getInstance()->reset();
        std::vector<std::uint8_t> pixels(40 * 10 * 4, 255);
        Texture2D* texture = Texture2D::create();
        ASSERT_TRUE(texture->initWithData(pixels.data(), 40, 10, true));
        // The rectangles start at x = 0, 10, 20 and 30, so four 10-pixel frames fill the 40-pixel
        // texture.
        for (int i = 0; i < 4; ++i) frames_.push_back(SpriteFrame::createWithTexture(texture, Rect(i * 10.0f, 0, 10, 10)));
        original_ = SpriteFrame::createWithTexture(texture, Rect(0, 0, 5, 5));
        // Kept past the frames the test steps, which drain the autorelease pool.
        for (SpriteFrame* frame : frames_) frame->retain();
        original_->retain();
        sprite_ = Sprite::createWithSpriteFrame(original_);
        scene_ = Scene::create();
        scene_->addChild(sprite_);
        Director::getInstance()->runWithScene(scene_);
        // This zero-length frame already drains the pool, so the frames must be retained before
        // it.
        step(0);
    }
    void TearDown() override
    {
        for (SpriteFrame* frame : frames_) frame->release();
        // A failed assertion in SetUp skips the test body but not TearDown, so original_ may still
        // be null here.
        if (original_) original_->release();
        Director::getInstance()->reset();
        AutoreleasePool::getInstance()->clear();
    }
    void step(float dt) { Director::getInstance()->mainLoop(dt); }
    // Index of the shown frame among frames_, -1 for the original, -2 for anything else.
    int shown() const
    {
        // Frames are compared by pointer, so the animation must show these very objects and not
        // equal copies.
        for (std::size_t i = 0; i < frames_.size(); ++i) {
            if (sprite_->getSpriteFrame() == frames_[i]) return static_cast<int>(i);
        }
        return sprite_->getSpriteFrame() == original_ ? -1 : -2;
    }

    std::vector<SpriteFrame*> frames_;
    SpriteFrame* original_ = nullptr;
    Sprite* sprite_ = nullptr;
    Scene* scene_ = nullptr;
};

TEST_F(AnimateTest, FramesChangeWhenTheirTimeComesAndTheLastStays)
{
    Animation* animation = Animation::createWithSpriteFrames(frames_, 0.1f);
    Animate* animate = Animate::create(animation);
    ASSERT_NE(animate, nullptr);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.4f);
    sprite_->runAction(animate);
    // Elapsed time after each 0.025 s step and the frame expected then.
    const struct {
        float elapsed;
        // The points up to 0.425 are odd multiples of 0.025 s, which keeps them off the frame
        // changes at multiples of 0.1 s.
        int frame;
    } timeline[] = {{0.025f, 0}, {0.075f, 0}, {0.125f, 1}, {0.175f, 1}, {0.225f, 2},
                    {0.275f, 2}, {0.325f, 3}, {0.375f, 3}, {0.425f, 3}, {0.6f, 3}};
    float elapsed = 0.0f;
    for (const auto& point : timeline) {
        // The small margin absorbs rounding in the summed steps, which could otherwise add one
        // step too many.
        while (elapsed + 1e-4f < point.elapsed) {
            step(0.025f);
            elapsed += 0.025f;
        }
        EXPECT_EQ(shown(), point.frame) << "at " << point.elapsed;
    }
    EXPECT_EQ(sprite_->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, LoopsRestartFramesAndTheRestoreFlagBringsTheOriginalBack)
{
    // Two frames of 0.1 s played twice last 0.4 s, so the ninth sample, at 0.425 s, falls after
    // the end.
    Animation* animation = Animation::createWithSpriteFrames({frames_[0], frames_[1]}, 0.1f, 2);
    animation->setRestoreOriginalFrame(true);
    sprite_->runAction(Animate::create(animation));
    std::vector<int> seen;
    step(0.025f);  // then every 0.05 s: halfway between frame changes
    seen.push_back(shown());
    for (int i = 0; i < 8; ++i) {
        step(0.05f);
        seen.push_back(shown());
    }
    // Two loops of frame 0 then frame 1, then the original frame once the action ends.
    EXPECT_EQ(seen, (std::vector<int>{0, 0, 1, 1, 0, 0, 1, 1, -1}));
}

TEST_F(AnimateTest, FramesWithMoreDelayUnitsLastLonger)
{
    Animation* animation = Animation::create();
    // Three units plus one unit at 0.1 s each make 0.4 s, with the change to the second frame at
    // 0.3 s.
    animation->addAnimationFrame(AnimationFrame::create(frames_[0], 3.0f));
    animation->addAnimationFrame(AnimationFrame::create(frames_[1], 1.0f));
    animation->setDelayPerUnit(0.1f);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.4f);
    Animate* reversed = Animate::create(animation)->reverse();
    reversed->retain();  // run later, after frames that drain the pool
    sprite_->runAction(Animate::create(animation));
    step(0.25f);
    EXPECT_EQ(shown(), 0);
    step(0.1f);
    EXPECT_EQ(shown(), 1);

    sprite_->stopAllActions();
    sprite_->runAction(reversed);
    reversed->release();
    // Reversed, the one-unit frame comes first: 0.05 s still shows it, and 0.15 s is already in
    // the three-unit frame.
    step(0.05f);
    EXPECT_EQ(shown(), 1);
    step(0.1f);
    EXPECT_EQ(shown(), 0);
}

TEST(AnimateCreate, EmptyAnimationIsRefused)
{
    EXPECT_EQ(Animate::create(nullptr), nullptr);
    EXPECT_EQ(Animate::create(Animation::create()), nullptr);
    // There is no fixture here to empty the pool.
    AutoreleasePool::getInstance()->clear();
}

}  // namespace
