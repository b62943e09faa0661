/*
 * Tests the global MessageBox call, which needs a scene registered with the scene manager. The
 * fixture makes one managed screen and runs its engine scene; the call then removes any loading
 * indicator and adds a one-button box to that screen. With a plain scene running instead, it only
 * logs.
 */
#include "framework/ui/MessageBox.h"

#include <gtest/gtest.h>

#include "engine/text/Label.h"
#include "framework/scene/LoadingIndicator.h"
#include "framework/scene/SceneManager.h"
#include "framework/ui/LoadingLayer.h"
#include "framework/ui/MessageBoxLayer.h"
#include "framework/ui/DialogFixture.h"

namespace {

// The smallest scene the manager can create; it adds no content, so children found later come from
// the calls under test.
struct Screen : vorn::SceneBase<Screen> {
    bool init() override { return vorn::SceneBase<Screen>::init(); }
};

class MessageBoxTest : public DialogFixture {
protected:
    void SetUp() override
    {
        // The base fixture has to come first, since it brings up the engine that the scene is
        // created in.
        DialogFixture::SetUp();
        manager()->registerScene<Screen>(true);
        screen = manager()->getScene<Screen>();
        engine().runScene(screen->scene);
    }
    void TearDown() override
    {
        DialogFixture::TearDown();
        // The manager is a singleton that outlives the test, so filled slots would carry dangling
        // pointers into the next one.
        for (auto*& slot : manager()->scenes) slot = nullptr;  // the director reset freed them
    }
    static vorn::SceneManager* manager() { return vorn::SceneManager::getInstance(); }

    Screen* screen = nullptr;
};

TEST_F(MessageBoxTest, HidesTheLoadingIndicatorAndShowsOneOkThatCloses)
{
    vorn::ShowLoading();
    ASSERT_NE(screen->scene->getChildByTag(LoadingLayer::kTag), nullptr);
    vorn::MessageBox("Đã chia sẻ");
    EXPECT_EQ(screen->scene->getChildByTag(LoadingLayer::kTag), nullptr);

    // The box is a child of the managed screen, whereas the indicator was looked up on the engine
    // scene that the screen holds.
    auto* box = dynamic_cast<MessageBoxLayer*>(screen->getChildByName("messageBox"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isShown());
    engine::Node* bg = box->getChildByTag(BaseDialogLayer::kBackgroundTag);
    auto* label = dynamic_cast<engine::Label*>(bg->getChildByTag(MessageBoxLayer::kLabelTag));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Đã chia sẻ");
    EXPECT_EQ(bg->getChildByName("button2"), nullptr);

    engine().tap(bg->getChildByName("button1"));
    EXPECT_EQ(screen->getChildByName("messageBox"), nullptr);
}

TEST_F(MessageBoxTest, WithoutAManagedSceneNothingIsShown)
{
    // Running a plain scene replaces the managed one, so the manager has no current screen to put
    // a box on.
    engine::Scene* plain = engine().runScene();
    vorn::MessageBox("?");
    EXPECT_EQ(plain->getChildrenCount(), 0u);
    EXPECT_TRUE(engine().logContains("MessageBox: no managed scene"));
}

}  // namespace
