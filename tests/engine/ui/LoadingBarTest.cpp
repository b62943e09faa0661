/*
 * Checks that a loading bar clamps its percentage to the range 0 to 100 and reports the matching
 * strip of its picture, measured from either edge, and that a bar without a picture keeps its
 * percentage at zero size.
 */
#include "WidgetFixture.h"
#include "engine/ui/LoadingBar.h"

using namespace engine;
using engine::ui::LoadingBar;

namespace {

class LoadingBarTest : public WidgetFixture {};

TEST_F(LoadingBarTest, PercentIsClampedAndSetsTheShownPart)
{
    struct Case {
        float percent;
        LoadingBar::Direction direction;
        float expectedPercent;
        Rect expectedRect;
    };
    // 25 percent of the 200 wide picture is a strip of 50. Direction::Right keeps it against the
    // right edge, so x is 200 - 50 = 150, and an empty strip starts at 200.
    const Case cases[] = {
        {0.0f, LoadingBar::Direction::Left, 0.0f, Rect(0.0f, 0.0f, 0.0f, 20.0f)},
        {25.0f, LoadingBar::Direction::Left, 25.0f, Rect(0.0f, 0.0f, 50.0f, 20.0f)},
        {25.0f, LoadingBar::Direction::Right, 25.0f, Rect(150.0f, 0.0f, 50.0f, 20.0f)},
        {140.0f, LoadingBar::Direction::Left, 100.0f, Rect(0.0f, 0.0f, 200.0f, 20.0f)},
        {-5.0f, LoadingBar::Direction::Right, 0.0f, Rect(200.0f, 0.0f, 0.0f, 20.0f)},
    };
    LoadingBar* bar = LoadingBar::create(picture("bar.png", 200, 20));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getContentSize(), Size(200.0f, 20.0f));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        bar->setDirection(c.direction);
        bar->setPercent(c.percent);
        EXPECT_FLOAT_EQ(bar->getPercent(), c.expectedPercent);
        EXPECT_EQ(bar->getBarRect(), c.expectedRect);
    }
}

TEST_F(LoadingBarTest, MissingPictureGivesAnEmptyBar)
{
    LoadingBar* bar = LoadingBar::create("no-bar.png", 50.0f);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getContentSize(), Size::ZERO);
    EXPECT_FLOAT_EQ(bar->getPercent(), 50.0f);
}

}  // namespace
