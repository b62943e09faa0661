// Every question and answer the game ships, written into the real question layer's labels
// (the fonts, sizes and line widths the game uses, laid out by the engine) and measured on
// the screen: in world coordinates, against the box or button that frames it on screen.
#include <gtest/gtest.h>

#include <string>

#include "GameTestSupport.h"
#include "bank/DatabaseManager.h"
#include "engine/base/Rect.h"
#include "framework/ui/LayoutUtils.h"

namespace {

using GameLayerLayoutTest = GameFixture;

// The node's content rectangle in world (screen design) coordinates.
engine::Rect onScreen(const engine::Node* node)
{
    const engine::Size size = node->getContentSize();
    const engine::Vec2 low = node->convertToWorldSpace(engine::Vec2(0.0f, 0.0f));
    const engine::Vec2 high = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
    return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

bool inside(const engine::Rect& inner, const engine::Rect& outer)
{
    return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
           inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}

std::string describe(const engine::Rect& r)
{
    return "[" + std::to_string(r.getMinX()) + ", " + std::to_string(r.getMaxX()) + "] x [" +
           std::to_string(r.getMinY()) + ", " + std::to_string(r.getMaxY()) + "]";
}

TEST_F(GameLayerLayoutTest, EveryShippedQuestionAndAnswerFitsItsBoxOnScreen)
{
    ASSERT_NE(startGame(), nullptr);
    ASSERT_TRUE(waitForQuestion(1));  // box and buttons open at full scale
    game()->unschedule("timeLeft");   // no verdict or next question while texts are swapped

    engine::Node* box = game()->getChildByName("question");
    ASSERT_NE(box, nullptr);
    auto* question = dynamic_cast<engine::Label*>(box->getChildByName("text"));
    ASSERT_NE(question, nullptr);
    const engine::Rect visible = LayoutUtils::visibleRect();
    const engine::Rect boxRect = onScreen(box);
    ASSERT_TRUE(inside(boxRect, visible));

    // The measure sees an overflow: a text far too long for either frame.
    const std::string tooLong(60, 'W');
    question->setString(tooLong + " " + tooLong + " " + tooLong + " " + tooLong + " " + tooLong);
    EXPECT_FALSE(inside(onScreen(question), boxRect));
    auto* first = dynamic_cast<engine::Label*>(answer(0)->getChildByName("text"));
    ASSERT_NE(first, nullptr);
    first->setString(tooLong);
    EXPECT_FALSE(inside(onScreen(first), onScreen(answer(0))));

    auto* bank = DatabaseManager<QuestionEntity>::getInstance();
    const std::vector<QuestionEntity*> rows = bank->sqlPrepare("select * from question");
    ASSERT_GE(rows.size(), 14u * 12u);
    const char* letters[4] = {columns::a, columns::b, columns::c, columns::d};
    for (QuestionEntity* row : rows) {
        const std::string& text = row->getValue(columns::question);
        question->setString(text);
        const engine::Rect drawn = onScreen(question);
        EXPECT_TRUE(inside(drawn, boxRect)) << text << ": " << describe(drawn) << " outside " << describe(boxRect);
        EXPECT_GT(drawn.size.width, 0.0f) << text;

        for (int n = 0; n < 4; ++n) {
            engine::Node* button = answer(n);
            auto* label = dynamic_cast<engine::Label*>(button->getChildByName("text"));
            ASSERT_NE(label, nullptr);
            const std::string& answerText = row->getValue(letters[n]);
            label->setString(answerText);
            const engine::Rect shown = onScreen(label);
            const engine::Rect frame = onScreen(button);
            EXPECT_TRUE(inside(shown, frame))
                << answerText << ": " << describe(shown) << " outside " << describe(frame);
            EXPECT_EQ(label->getStringNumLines(), 1) << answerText;
            EXPECT_TRUE(inside(frame, visible)) << n;
        }
    }
}

}  // namespace
