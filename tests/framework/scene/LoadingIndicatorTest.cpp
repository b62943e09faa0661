/*
 * Shows and hides the loading indicator on the running scene, checking that at most one exists and
 * that hiding touches nothing else.
 */
#include "framework/scene/LoadingIndicator.h"

#include <gtest/gtest.h>

#include "framework/ui/LoadingLayer.h"
#include "framework/ui/DialogFixture.h"

namespace {

class LoadingIndicatorTest : public DialogFixture {
protected:
    // Null both when no child has the tag and when the child found is not a LoadingLayer.
    LoadingLayer* indicator() const { return dynamic_cast<LoadingLayer*>(scene->getChildByTag(LoadingLayer::kTag)); }
};

TEST_F(LoadingIndicatorTest, ShowingTwiceLeavesOneIndicatorAndHideClosesIt)
{
    vorn::ShowLoading();
    LoadingLayer* first = indicator();
    vorn::ShowLoading();
    LoadingLayer* second = indicator();
    EXPECT_NE(first, second);
    int indicators = 0;
    // Counts over all children, since a lookup by tag would not reveal a duplicate.
    for (engine::Node* child : scene->getChildren()) indicators += child->getTag() == LoadingLayer::kTag;
    EXPECT_EQ(indicators, 1);

    vorn::HideLoading();
    EXPECT_EQ(indicator(), nullptr);
    engine().step();
    vorn::HideLoading();  // none left: nothing happens
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(LoadingIndicatorTest, HideLeavesAnotherNodeWithTheTagAlone)
{
    // A plain Node with the indicator's tag: matching by tag alone would remove it.
    engine::Node* other = engine::Node::create();
    scene->addChild(other, 0, LoadingLayer::kTag);
    vorn::HideLoading();
    EXPECT_EQ(other->getParent(), scene);
}

}  // namespace
