/*
 * Builds lists of fixed-size rows and checks where they are laid out and how the list scrolls
 * under simulated drags. The scroll state is read from the inner container's position: in a
 * vertical list its y is negative at the top and 0 at the bottom edge. Dragging up raises it,
 * inertia carries it on after the lift, and bouncing lets it pass the edge for a while. Expected
 * values follow from the view height of 100 and the row heights.
 */
#include <vector>

#include "WidgetFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

using namespace engine;
using engine::ui::Layout;
using engine::ui::ListView;
using testing_support::EngineHarness;

namespace {

class ListViewTest : public WidgetFixture {
protected:
    // A 200 x 100 list at (100, 100) with `count` rows of 100 x 40.
    ListView* makeList(int count, ListView::Direction direction = ListView::Direction::Vertical)
    {
        ListView* list = ListView::create();
        list->setDirection(direction);
        list->setContentSize(Size(200.0f, 100.0f));
        list->setPosition(100.0f, 100.0f);
        scene->addChild(list);
        for (int i = 0; i < count; ++i) {
            Layout* row = Layout::create();
            row->setContentSize(Size(100.0f, 40.0f));
            // The tag holds the insertion index, so a test can tell which row ended up where.
            row->setTag(i);
            list->pushBackCustomItem(row);
        }
        return list;
    }

    // World coordinates include the scroll position, unlike the item's own position within the
    // inner container.
    float worldBottom(Node* node) { return node->convertToWorldSpace(Vec2::ZERO).y; }

    // A finger drag of `total` points upwards in five moves, one frame each.
    void dragUp(const Vec2& from, float total)
    {
        // Each move is followed by a frame, so the list sees a steady motion. A total of 40 gives
        // steps of 8 points, and the lift happens where the last move ended.
        engine().touchBegin(1, from);
        engine().step();
        for (int i = 1; i <= 5; ++i) {
            engine().touchMove(1, from + Vec2(0.0f, total * float(i) / 5.0f));
            engine().step();
        }
        engine().touchEnd(1, from + Vec2(0.0f, total));
        engine().step();
    }
};

TEST_F(ListViewTest, ThreeItemsFromTheTopDownInInsertionOrder)
{
    ListView* list = makeList(3);
    ASSERT_EQ(list->getItems().size(), 3u);
    // Three rows of 40 make 120, while the width stays that of the view.
    EXPECT_EQ(list->getInnerContainerSize(), Size(200.0f, 120.0f));
    for (int i = 0; i < 3; ++i) {
        ui::Widget* item = list->getItem(std::size_t(i));
        EXPECT_EQ(item->getTag(), i);
        // Centred across, stacked downwards from the top of the inner container.
        EXPECT_EQ(item->getPosition(), Vec2(50.0f, 80.0f - 40.0f * float(i)));
    }
    // The top of the first item is at the top of the view.
    EXPECT_FLOAT_EQ(worldBottom(list->getItem(0)) + 40.0f, 200.0f);
    EXPECT_GT(worldBottom(list->getItem(0)), worldBottom(list->getItem(1)));
    EXPECT_GT(worldBottom(list->getItem(1)), worldBottom(list->getItem(2)));

    // Inserting at the front and removing move the others.
    Layout* first = Layout::create();
    first->setContentSize(Size(100.0f, 20.0f));
    list->insertCustomItem(first, 0);
    // The new row adds 20 to the 120. The old first row is now item 1 and still sits at 140 - 20 -
    // 40 = 80, because the room is added above it.
    EXPECT_EQ(list->getInnerContainerSize().height, 140.0f);
    EXPECT_EQ(list->getItem(1)->getPosition().y, 80.0f);
    list->removeItem(0);
    EXPECT_EQ(list->getItem(0)->getPosition().y, 80.0f);
    EXPECT_EQ(list->getItems().size(), 3u);
}

TEST_F(ListViewTest, HorizontalItemsRunLeftToRightWithTheMargin)
{
    ListView* list = makeList(3, ListView::Direction::Horizontal);
    list->setItemsMargin(10.0f);
    // Three widths of 100 plus two gaps of 10 make 320; there is no margin at the ends. Across, a
    // row sits at (100 - 40) / 2 = 30.
    EXPECT_EQ(list->getInnerContainerSize(), Size(320.0f, 100.0f));
    EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(0.0f, 30.0f));
    EXPECT_EQ(list->getItem(1)->getPosition(), Vec2(110.0f, 30.0f));
    EXPECT_EQ(list->getItem(2)->getPosition(), Vec2(220.0f, 30.0f));
}

TEST_F(ListViewTest, DragScrollsWithinBounds)
{
    ListView* list = makeList(5);  // 200 tall inside 100
    // At the top the container hangs below the view by the hidden part, 100 - 200 = -100.
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -100.0f);
    // Without inertia the list stops where the finger lifts, so the end position is exact: -100 +
    // 40 = -60.
    list->setInertiaScrollEnabled(false);
    dragUp(Vec2(200.0f, 150.0f), 40.0f);
    engine().advance(1.0f);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -60.0f) << "moved with the finger";
    EXPECT_FALSE(list->isScrolling());

    // With inertia a quick drag goes on after the lift, slowing down.
    list->setInertiaScrollEnabled(true);
    list->jumpToTop();
    dragUp(Vec2(200.0f, 150.0f), 20.0f);
    const float lifted = list->getInnerContainerPosition().y;
    engine().step();
    const float next = list->getInnerContainerPosition().y;
    engine().step();
    EXPECT_GT(next, lifted);
    // Compares the distance covered in two successive frames. The second must be shorter, which is
    // the slowing down.
    EXPECT_LT(list->getInnerContainerPosition().y - next, next - lifted);
    engine().advance(3.0f);
    EXPECT_FALSE(list->isScrolling());
    // Far past the end: it stops at the bottom edge.
    dragUp(Vec2(200.0f, 120.0f), 300.0f);
    // Only 100 points can be scrolled, so the drag of 300 has to be cut off at 0.
    engine().advance(1.0f);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 0.0f);
    EXPECT_FALSE(list->isScrolling());
}

TEST_F(ListViewTest, BouncingPullsPastTheEdgeAndSpringsBack)
{
    // Three rows are 120 tall in a view of 100, so the list starts at -20 and has just 20 points
    // to scroll.
    ListView* list = makeList(3);
    list->setBounceEnabled(true);
    engine().touchBegin(1, Vec2(200.0f, 150.0f));
    engine().step();
    engine().touchMove(1, Vec2(200.0f, 220.0f));
    engine().step();
    const float pulled = list->getInnerContainerPosition().y;
    EXPECT_GT(pulled, 0.0f) << "pulled past the bottom edge";
    // Following the finger exactly would give -20 + 70 = 50. Resistance must keep it below that,
    // yet still above 0.
    EXPECT_LT(pulled, 70.0f - 20.0f) << "against resistance";
    engine().touchEnd(1, Vec2(200.0f, 220.0f));
    // The spring back runs over frames after the lift, so time has to pass before the edge
    // position is checked.
    engine().advance(1.0f);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 0.0f);
    EXPECT_FALSE(list->isScrolling());
}

TEST_F(ListViewTest, DragStartingOnAButtonScrollsAndDoesNotClick)
{
    ListView* list = ListView::create();
    list->setContentSize(Size(200.0f, 100.0f));
    list->setPosition(100.0f, 100.0f);
    scene->addChild(list);
    int clicks = 0;
    std::vector<ui::Button*> buttons;
    for (int i = 0; i < 5; ++i) {
        Layout* row = Layout::create();
        row->setContentSize(Size(200.0f, 40.0f));
        ui::Button* button = ui::Button::create(picture("row.png", 80, 30));
        button->setPosition(150.0f, 20.0f);
        button->addClickEventListener([&clicks](Ref*) { ++clicks; });
        row->addChild(button);
        list->pushBackCustomItem(row);
        buttons.push_back(button);
    }
    // Taken before the drag, as the button moves with the list afterwards.
    const Vec2 onButton = EngineHarness::centreOf(buttons[0]);
    ASSERT_TRUE(list->hitTest(onButton));
    const float before = list->getInnerContainerPosition().y;
    dragUp(onButton, 50.0f);
    // The container must move by more than 20 of the 50 points even though the touch began on a
    // button, and that touch must not count as a click.
    EXPECT_GT(list->getInnerContainerPosition().y, before + 20.0f);
    EXPECT_EQ(clicks, 0);
    engine().advance(1.0f);

    // A plain tap still clicks; a button scrolled out of the view hears nothing.
    list->jumpToTop();
    engine().tap(buttons[0]);
    EXPECT_EQ(clicks, 1);
    // Back at the top, the fifth row lies at world y 0 to 40 while the view starts at 100, so this
    // tap lands on the button's place but outside the list.
    engine().tapAt(EngineHarness::centreOf(buttons[4]));  // below the view
    EXPECT_EQ(clicks, 1);
}

}  // namespace
