#include "game/DesktopScreens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/network/HttpClient.h"
#include "framework/online/HighScoreInputLayer.h"
#include "framework/online/HighScoreLayer.h"
#include "framework/online/ListGameLayer.h"
#include "framework/ui/DialogFixture.h"

namespace {

class DesktopScreensTest : public DialogFixture {
protected:
    void TearDown() override
    {
        engine::network::HttpClient::destroyInstance();
        DialogFixture::TearDown();
    }

    // The shown dialog of type T on the running scene, if any.
    template <class T>
    T* shown()
    {
        for (engine::Node* child : scene->getChildren()) {
            if (auto* dialog = dynamic_cast<T*>(child); dialog && dialog->isVisible()) return dialog;
        }
        return nullptr;
    }
};

TEST_F(DesktopScreensTest, EachNameOpensItsDialogOverTheRunningScene)
{
    // No service address is set: the lists fall back as they would without a network.
    ASSERT_TRUE(openDesktopScreen("highscore"));
    EXPECT_NE(shown<HighScoreLayer>(), nullptr);
    ASSERT_TRUE(openDesktopScreen("highscore-input"));
    EXPECT_NE(shown<HighScoreInputLayer>(), nullptr);
    ASSERT_TRUE(openDesktopScreen("more-games"));
    ListGameLayer* games = shown<ListGameLayer>();
    ASSERT_NE(games, nullptr);
    ASSERT_TRUE(engine::network::HttpClient::getInstance()->waitForIdle(5000));
    engine().step(2);
    EXPECT_TRUE(games->isVisible());

    // Closing removes the dialog from the scene.
    games->close(false);
    EXPECT_EQ(shown<ListGameLayer>(), nullptr);
    EXPECT_EQ(scene->getChildByName("ListGameLayer"), nullptr);
}

TEST_F(DesktopScreensTest, AnyOtherNameIsRefusedAndLogged)
{
    for (const std::string name : {"", "welcome", "HIGHSCORE", "more-games "}) {
        EXPECT_FALSE(openDesktopScreen(name)) << name;
        EXPECT_TRUE(engine().logContains("openDesktopScreen: unknown screen " + name)) << name;
    }
}

}  // namespace
