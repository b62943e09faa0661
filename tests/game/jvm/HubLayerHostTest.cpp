// The HUD's refusal as the host shows it: a lifeline tapped after an answer is selected.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHostFixture.h"
#include "game/FailLayer.h"

namespace {

using HubLayerHostTest = GameHostFixture;

TEST_F(HubLayerHostTest, ALifelineAfterASelectionIsRefusedThroughTheHostAndStaysAvailable)
{
    ASSERT_NE(startGame(), nullptr);
    ASSERT_TRUE(waitForQuestion(1));
    engine().tap(answer(wrong()));
    host();
    for (int n = 0; n < 4; ++n) {
        engine().tap(lifeline(n));
        EXPECT_EQ(host(), std::vector<std::string>({"showMessage " + std::string(HubLayer::kRefusal)})) << n;
        EXPECT_FALSE(lifeline(n)->isSelected()) << n;
        EXPECT_TRUE(lifeline(n)->isTouchEnabled()) << n;
    }
    EXPECT_EQ(std::string(HubLayer::kRefusal),
              "Bạn đã chọn đáp án rồi!. Chức năng này chỉ có tác dụng khi chưa chọn đáp án!. ");
}

// After a wrong answer the end dialog opens over the question layer, below the HUD: a tap on
// a lifeline box then reaches nothing (no refusal through the host), and a replay frees the
// boxes again.
TEST_F(HubLayerHostTest, TheEndDialogAfterAWrongAnswerTakesTheLifelinesTapsUntilTheReplay)
{
    ASSERT_NE(startGame(), nullptr);
    ASSERT_TRUE(waitForQuestion(1));
    FailLayer* dialog = loseNow<FailLayer>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(waitForButtons(dialog));
    host();
    for (int n = 0; n < 4; ++n) {
        engine().tap(lifeline(n));
        EXPECT_TRUE(host().empty()) << n;
        EXPECT_FALSE(lifeline(n)->isSelected()) << n;
    }
    scene()->onNewGame();
    ASSERT_TRUE(waitForQuestion(1));
    for (int n = 0; n < 4; ++n) EXPECT_TRUE(lifeline(n)->isTouchEnabled()) << n;
}

}  // namespace
