/*
 * An action makes an image view visible and alternates it between two pictures, then leaves it
 * hidden on the first one. The duration is divided evenly by the number of blinks, and each slice
 * shows the first picture and then the second. The tests advance the engine to chosen moments and
 * read the picture, including after an early stop.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/ImageView.h"
#include "framework/ui/Blink.h"
#include "WidgetFixture.h"

namespace {

constexpr const char* kFirst = "question_default.png";
constexpr const char* kSecond = "question_right.png";

class BlinkTest : public WidgetFixture {
protected:
    // A hidden image view on the scene, as the answer buttons' overlays are.
    engine::ui::ImageView* hiddenImage()
    {
        auto* image = engine::ui::ImageView::create(kFirst);
        image->setVisible(false);
        scene->addChild(image);
        return image;
    }
};

TEST_F(BlinkTest, FiveBlinksInFiveSecondsShowTheSecondPictureInTheSecondHalfOfEachSecond)
{
    auto* image = hiddenImage();
    image->runAction(vorn::Blink::create(5.0f, 5, kFirst, kSecond));
    // Points in the middle of each half-slice, so a frame either way cannot matter.
    const std::vector<std::pair<float, const char*>> expected = {
        {0.25f, kFirst}, {0.75f, kSecond}, {1.25f, kFirst}, {1.75f, kSecond}, {2.25f, kFirst},
        {2.75f, kSecond}, {3.25f, kFirst}, {3.75f, kSecond}, {4.25f, kFirst}, {4.75f, kSecond},
    };
    float now = 0.0f;
    for (const auto& [at, picture] : expected) {
        // The table holds absolute times, so only the difference is advanced: from 0.25 to 0.75 is
        // a step of 0.5.
        engine().advance(at - now);
        now = at;
        SCOPED_TRACE(at);
        EXPECT_TRUE(image->isVisible());
        EXPECT_EQ(image->getTextureName(), picture);
    }
    // The clock goes from 4.75 to 5.25, past the 5 second duration, so the action has finished and
    // cleaned up.
    engine().advance(0.5f);
    EXPECT_EQ(image->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(image->isVisible());
    EXPECT_EQ(image->getTextureName(), kFirst);
}

TEST_F(BlinkTest, ZeroTimesShowsTheFirstPictureThroughoutAndEndsHidden)
{
    auto* image = hiddenImage();
    image->runAction(vorn::Blink::create(1.0f, 0, kFirst, kSecond));
    for (int i = 0; i < 5; ++i) {
        // Five steps of 0.18 reach 0.9, still inside the 1 second duration; the 0.2 after the loop
        // passes it. A count of zero must not lead to a division by zero.
        engine().advance(0.18f);
        EXPECT_TRUE(image->isVisible());
        EXPECT_EQ(image->getTextureName(), kFirst);
    }
    engine().advance(0.2f);
    EXPECT_FALSE(image->isVisible());
    EXPECT_EQ(image->getTextureName(), kFirst);
}

TEST_F(BlinkTest, AStopHalfWayHidesTheTargetOnTheFirstPicture)
{
    auto* image = hiddenImage();
    image->runAction(vorn::Blink::create(5.0f, 5, kFirst, "question_wrong.png"));
    engine().advance(0.75f);
    ASSERT_EQ(image->getTextureName(), "question_wrong.png");
    // At 0.75 the second picture is showing, so the stop itself has to restore the first picture
    // and hide the view.
    image->stopAllActions();
    EXPECT_FALSE(image->isVisible());
    EXPECT_EQ(image->getTextureName(), kFirst);
}

TEST_F(BlinkTest, CloneAndReverseKeepDurationCountAndPictureOrder)
{
    vorn::Blink* blink = vorn::Blink::create(2.5f, 3, kFirst, kSecond);
    // Reversing gives a plain copy: the picture order stays the same, so the action still ends on
    // the first picture.
    for (vorn::Blink* copy : {blink->clone(), blink->reverse()}) {
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, blink);
        EXPECT_FLOAT_EQ(copy->getDuration(), 2.5f);
        EXPECT_EQ(copy->getTimes(), 3);
        EXPECT_EQ(copy->getFirstTexture(), kFirst);
        EXPECT_EQ(copy->getSecondTexture(), kSecond);
    }
}

}  // namespace
