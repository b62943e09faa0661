// A whole game played with one of its pictures missing from the resources: the game shows
// nothing in its place, names the file in the log, and plays on as usual.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "GameTestSupport.h"
#include "game/EndDialog.h"
#include "game/FailLayer.h"
#include "game/GameoverLayer.h"
#include "game/WellcomeLayer.h"

namespace {

namespace fs = std::filesystem;

class MissingPictureTest : public GameFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // Points the resources at a copy of the built ones (links to every file) without `name`.
    void hide(const std::string& name)
    {
        const fs::path copy = fs::path(engine().writablePath()) / "resources";
        const fs::path built = fs::absolute(QUIZ_RESOURCES_DIR);
        int removed = 0;
        fs::create_directories(copy);
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(built)) {
            const fs::path to = copy / fs::relative(entry.path(), built);
            if (entry.is_directory()) fs::create_directories(to);
            else if (entry.path().filename() == name) ++removed;
            else fs::create_symlink(entry.path(), to);
        }
        ASSERT_GT(removed, 0) << name << " is not among the resources";
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(copy.string() + "/");
    }

    bool waitForDialog(float maxSeconds)
    {
        return runUntil([&] { return childOf<FailLayer>(game()) || childOf<GameoverLayer>(game()); }, maxSeconds);
    }
    // Taps lifeline n and waits until its dialog, if it opens one, has gone.
    void useLifeline(int n)
    {
        engine().tap(lifeline(n));
        EXPECT_TRUE(lifeline(n)->isSelected()) << n;
        EXPECT_TRUE(runUntil([&] { return scene()->getChildByName("HelpLayer") == nullptr; }, 12.0f)) << n;
    }
    int visibleWrongAnswer()
    {
        for (int n = 0; n < 4; ++n) {
            if (n != right() && answer(n)->isVisible()) return n;
        }
        return -1;
    }
};

TEST_P(MissingPictureTest, AGameIsPlayedThroughWithThePictureMissing)
{
    const std::string name = GetParam();
    hide(name);
    if (HasFatalFailure()) return;

    // From the welcome screen into a game, as its start button does.
    manager()->switchScene<WellcomeScene>(vorn::TILE_FADE, false);
    WellcomeScene* welcome = manager()->getScene<WellcomeScene>();
    ASSERT_TRUE(runUntil([&] { return childOf<WellcomeLayer>(welcome) != nullptr; }, 10.0f));
    manager()->forwardScene<GameScene>(vorn::TILE_FADE);
    engine().advance(0.5f);
    useScene(dynamic_cast<GameScene*>(manager()->getCurrentScene()));
    ASSERT_NE(scene(), nullptr);
    ASSERT_NE(game(), nullptr);
    ASSERT_NE(hub(), nullptr);
    ASSERT_NE(game()->getChildByName("question"), nullptr);
    ASSERT_TRUE(waitForQuestion(1));

    // Every lifeline, then a wrong answer with nothing won: the losing dialog.
    useLifeline(3);
    ASSERT_TRUE(waitForQuestion(1));
    useLifeline(0);
    EXPECT_GE(visibleWrongAnswer(), 0);
    useLifeline(2);
    useLifeline(1);
    ASSERT_TRUE(game()->clockRunning);
    engine().tap(answer(visibleWrongAnswer()));
    ASSERT_TRUE(waitForDialog(15.0f));
    ASSERT_NE(childOf<FailLayer>(game()), nullptr);
    engine().advance(2.0f);  // its buttons slide in

    // A new game, one right answer, then a wrong one: the dialog of the prize won.
    childOf<FailLayer>(game())->removeFromParent();
    scene()->onNewGame();
    ASSERT_TRUE(waitForQuestion(1));
    engine().tap(answer(right()));
    ASSERT_TRUE(waitForQuestion(2, 15.0f));
    EXPECT_EQ(money(), std::to_string(kGameRules.prize(1)));
    engine().tap(answer(wrong()));
    ASSERT_TRUE(waitForDialog(15.0f));
    GameoverLayer* over = childOf<GameoverLayer>(game());
    ASSERT_NE(over, nullptr);
    engine().advance(2.0f);
    EXPECT_NE(over->getChildByName(endDialog::kQuitName), nullptr);

    bool named = false;
    for (const std::string& line : engine().logLines()) named = named || line.find(name) != std::string::npos;
    EXPECT_TRUE(named) << "no log line names " << name;
}

INSTANTIATE_TEST_SUITE_P(EachPicture, MissingPictureTest,
                         ::testing::Values("background.png", "boxgame.png", "question_default.png",
                                           "question_right.png", "question_wrong.png", "question_A.png",
                                           "time.png", "boxgame_tabQues.png", "tabmonet.png", "help_5050.png",
                                           "help_5050_removed.png", "help_phone_image1.png",
                                           "help_phone_image2.png", "help_phone_image3.png",
                                           "help_guest_bg.png", "help_guest_load.png", "ashome.png", "lose.png",
                                           "sec.png", "logo.png"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string id = info.param;
                             for (char& c : id) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return id;
                         });

}  // namespace
