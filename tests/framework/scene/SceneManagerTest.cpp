/*
 * These tests drive the scene manager and the game manager through a test engine, and check which
 * scene runs, how deep the stack is and which registry slots are filled. A typical test switches
 * to a first scene, steps a frame so that it runs, pushes a second one and advances time past the
 * transition. The screens append their enters and exits to a shared log, from which the order is
 * read back. Stepping the engine matters, because transitions, the director's end and the freeing
 * of scenes show only after frames have run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/events/KeyCode.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/scene/TransitionFadeTR.h"
#include "engine/scene/TransitionSlideIn.h"
#include "framework/scene/GameManager.h"
#include "framework/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace {

// Shared by all screens and tests in this file. SetUp clears it, so a test sees just its own
// entries, in the order they happened.
std::vector<std::string> events;

// Two managed screens that record when they join and leave the running scene.
template <class Self>
class Screen : public vorn::SceneBase<Self> {
public:
    bool init() override { return vorn::SceneBase<Self>::init(); }
    void onEnter() override
    {
        // The base class enters first and the entry is logged after it; onExit logs before the
        // base class leaves. An entry is thus written while the screen is still in the running
        // scene.
        vorn::SceneBase<Self>::onEnter();
        events.push_back(std::string(Self::kName) + " enter");
    }
    void onExit() override
    {
        events.push_back(std::string(Self::kName) + " exit");
        vorn::SceneBase<Self>::onExit();
    }
};
// Screen reads kName through Self, so a screen type has to define it to get its entries labelled
// in the log.
struct Home : Screen<Home> { static constexpr const char* kName = "home"; };
struct Play : Screen<Play> { static constexpr const char* kName = "play"; };
struct Never : Screen<Never> { static constexpr const char* kName = "never"; };
struct Third : Screen<Third> { static constexpr const char* kName = "third"; };
// Registered eagerly: the manager keeps it alive until a switch or back releases it.
struct Eager : Screen<Eager> {
    static constexpr const char* kName = "eager";
    // The entry marks the real end of the object, which can come later than the moment its
    // registry slot is emptied. Tests count it to prove a single deletion.
    ~Eager() override { events.push_back("eager gone"); }
};

class SceneManagerTest : public testing_support::EngineFixture {
protected:
    // The engine has to be up before scenes are registered. Registration runs again before each
    // test, yet a type keeps the id it got the first time, so the ids stay usable across tests.
    void SetUp() override
    {
        EngineFixture::SetUp();
        events.clear();
        // The argument is the lazy flag: with true the scene is made on request, with false it is
        // made at registration, as Eager below is.
        manager()->registerScene<Home>(true);
        manager()->registerScene<Play>(true);
        manager()->registerScene<Third>(true);
        manager()->registerScene<Eager>(false);
        // The game manager is reached through getInstance() and shared by the tests, so its state
        // is reset to keep one test from influencing the next.
        vorn::GameManager::getInstance()->reset();
    }
    // The slots are set to null and not deleted, since the scenes are already freed at this point
    // and a delete would be a second one.
    void TearDown() override
    {
        EngineFixture::TearDown();
        // The registry outlives a test; the director reset freed every scene.
        for (auto*& slot : manager()->scenes) slot = nullptr;
    }
    static vorn::SceneManager* manager() { return vorn::SceneManager::getInstance(); }
    engine::Director* director() { return engine().director(); }

    // Starts on Home, then pushes Play and lets the transition finish.
    void homeThenPlay()
    {
        manager()->switchScene<Home>(vorn::TILE_FADE, false);
        // One frame lets Home become the running scene before Play is pushed over it; the push
        // then has a scene to make the transition from.
        engine().step();
        manager()->forwardScene<Play>(vorn::TILE_FADE);
        // Half a second is longer than the transition, so on return Play itself is running and the
        // stack holds two scenes.
        engine().advance(0.5f);
    }
};

TEST_F(SceneManagerTest, RegisteringTwiceKeepsTheIdAndUnregisteredTypesGiveNull)
{
    const int home = vorn::SceneBase<Home>::_uid;
    const std::size_t slots = manager()->scenes.size();
    // The second call asks for an eager scene but the type is known already, so the id, the lazy
    // flag and the number of slots all stay as SetUp left them.
    manager()->registerScene<Home>(false);
    EXPECT_EQ(vorn::SceneBase<Home>::_uid, home);
    EXPECT_TRUE(vorn::SceneBase<Home>::_isLazy);
    EXPECT_EQ(manager()->scenes.size(), slots);
    EXPECT_EQ(manager()->getScene<Never>(), nullptr);
}

TEST_F(SceneManagerTest, SwitchAndForwardKeepTheStackAndCallEnterAndExitInOrder)
{
    homeThenPlay();
    EXPECT_EQ(manager()->getNumberScene(), 2);
    EXPECT_EQ(manager()->getCurrentScene(), manager()->getScene<Play>());
    // Through a transition the incoming scene enters when it starts, the outgoing one
    // exits when it ends.
    EXPECT_EQ(events, (std::vector<std::string>{"home enter", "play enter", "home exit"}));
    // The pushed-over scene stays registered and alive below.
    Home* home = manager()->getScene<Home>();
    // The pointer is checked with ASSERT because a scene that had been freed on being pushed over
    // would leave nothing to compare further on.
    ASSERT_NE(home, nullptr);
    // The director's stack holds engine scenes while the registry holds layers, so the layer's own
    // getScene() is what has to match the top.
    EXPECT_EQ(director()->getSceneStackTop(), manager()->getScene<Play>()->getScene());
}

TEST_F(SceneManagerTest, ForwardClearsAPendingQuit)
{
    manager()->switchScene<Home>(vorn::TILE_FADE, false);
    engine().step();
    // The call stands in for the back key. With a single scene on the stack it warns and sets the
    // pending quit instead of leaving.
    vorn::GameManager::getInstance()->onBackScene();  // one scene: first press
    EXPECT_TRUE(vorn::GameManager::getInstance()->isQuitPending());
    manager()->forwardScene<Play>(vorn::TILE_FADE);
    EXPECT_FALSE(vorn::GameManager::getInstance()->isQuitPending());
}

TEST_F(SceneManagerTest, BackWithReleaseDropsTheTopAndUsesTheLeavingScenesTransition)
{
    homeThenPlay();
    Home* home = manager()->getScene<Home>();
    manager()->backScene(true);
    // The slot is read directly because getScene<Play>() would make a new scene for an empty slot
    // and hide the release.
    EXPECT_EQ(manager()->scenes[vorn::SceneBase<Play>::_uid], nullptr);
    engine().step();
    // While a transition runs, the director reports the transition object as the running scene, so
    // its type shows which effect was picked. Play was pushed with TILE_FADE, and going back uses
    // the matching fade.
    EXPECT_NE(dynamic_cast<engine::TransitionFadeTR*>(director()->getRunningScene()), nullptr);
    engine().advance(0.5f);
    EXPECT_EQ(manager()->getNumberScene(), 1);
    EXPECT_EQ(manager()->getCurrentScene(), home);
    ASSERT_GE(events.size(), 2u);
    // The last two entries are enough: Home enters as the transition starts and Play exits as it
    // ends. The size check before this keeps end() - 2 inside the vector.
    EXPECT_EQ(std::vector<std::string>(events.end() - 2, events.end()),
              (std::vector<std::string>{"home enter", "play exit"}));
}

TEST_F(SceneManagerTest, BackKeyOnASlideFromLeftSceneSlidesFromTheRight)
{
    homeThenPlay();
    // The transition for going back is taken from the scene being left, so changing it on Play
    // turns the way back into a slide from the opposite side.
    manager()->getScene<Play>()->transitionType = vorn::SLIDE_FROM_LEFT;
    engine().pressKey(engine::KeyCode::Back);  // a press alone does nothing
    EXPECT_EQ(manager()->getNumberScene(), 2);
    engine().releaseKey(engine::KeyCode::Back);
    EXPECT_NE(dynamic_cast<engine::TransitionSlideInR*>(director()->getRunningScene()), nullptr);
    engine().advance(0.5f);
    EXPECT_EQ(manager()->getNumberScene(), 1);
    EXPECT_EQ(manager()->getCurrentScene(), manager()->getScene<Home>());
}

TEST_F(SceneManagerTest, OnlyBackAndBackspaceReleasesAct)
{
    homeThenPlay();
    // Enter is released first and must leave both scenes in place; Backspace then goes back by the
    // same path as the back key.
    engine().releaseKey(engine::KeyCode::Enter);
    engine().advance(0.5f);
    EXPECT_EQ(manager()->getNumberScene(), 2);
    engine().releaseKey(engine::KeyCode::Backspace);
    engine().advance(0.5f);
    EXPECT_EQ(manager()->getNumberScene(), 1);
}

TEST_F(SceneManagerTest, SwitchWithReleaseFreesTheSlotAtOnceAndReusesTheLiveTarget)
{
    homeThenPlay();
    Home* home = manager()->getScene<Home>();
    // Home is still on the stack below Play, so its live object is reused. Play's slot is empty as
    // soon as the call returns, before the transition has run.
    manager()->switchScene<Home>(vorn::TILE_FADE, true);
    EXPECT_EQ(manager()->scenes[vorn::SceneBase<Play>::_uid], nullptr);
    EXPECT_EQ(manager()->getScene<Home>(), home);
    engine().advance(0.5f);
    EXPECT_EQ(manager()->getCurrentScene(), home);
    // The next request for the released type makes a fresh one.
    EXPECT_NE(manager()->getScene<Play>(), nullptr);
}

TEST_F(SceneManagerTest, AStageSceneThatDiesTakesItsLayerOutOfTheRegistry)
{
    engine().runScene();
    // Play is made on this request but nothing retains it by running it, so it lives only until
    // the frame ends. Its death must empty the slot, or the registry would keep a dangling
    // pointer.
    ASSERT_NE(manager()->getScene<Play>(), nullptr);  // made, never run
    engine().step();                                  // the pool frees it at frame end
    EXPECT_EQ(manager()->scenes[vorn::SceneBase<Play>::_uid], nullptr);
}

TEST_F(SceneManagerTest, BackOnTheLastSceneEndsTheDirector)
{
    manager()->switchScene<Home>(vorn::TILE_FADE, false);
    engine().step();
    // With nothing left to go back to, the director is told to end; the following step lets that
    // take effect.
    manager()->backScene(false);
    engine().step();
    EXPECT_TRUE(director()->hasEnded());
}

TEST_F(SceneManagerTest, TheSecondBackPressOnTheLastSceneQuits)
{
    manager()->switchScene<Home>(vorn::TILE_FADE, false);
    engine().step();
    engine().releaseKey(engine::KeyCode::Back);
    EXPECT_TRUE(vorn::GameManager::getInstance()->isQuitPending());
    EXPECT_FALSE(director()->hasEnded());
    // The first release only set the pending quit. This one finds it set and ends the director,
    // which shows after the next step.
    engine().releaseKey(engine::KeyCode::Back);
    engine().step();
    EXPECT_TRUE(director()->hasEnded());
}

TEST_F(SceneManagerTest, APushInBetweenMakesTheNextPressWarnAgain)
{
    manager()->switchScene<Home>(vorn::TILE_FADE, false);
    engine().step();
    engine().releaseKey(engine::KeyCode::Back);  // warn
    // The push clears the pending quit from the first press. The next release goes from two scenes
    // to one, and the one after that has to warn afresh.
    manager()->forwardScene<Play>(vorn::TILE_FADE);
    engine().advance(0.5f);
    engine().releaseKey(engine::KeyCode::Back);  // two scenes: back to Home
    engine().advance(0.5f);
    ASSERT_EQ(manager()->getNumberScene(), 1);
    engine().releaseKey(engine::KeyCode::Back);  // warns again instead of quitting
    engine().step();
    EXPECT_FALSE(director()->hasEnded());
    EXPECT_TRUE(vorn::GameManager::getInstance()->isQuitPending());
}

TEST_F(SceneManagerTest, SwitchingBackToTheSceneBelowLeavesItOnceAndTheBackKeyThenWarns)
{
    homeThenPlay();
    Home* home = manager()->getScene<Home>();
    // The end of a game: back to the welcome screen, dropping the game.
    manager()->switchScene<Home>(vorn::TILE_FADE, true);
    engine().advance(0.5f);
    EXPECT_EQ(manager()->getNumberScene(), 1);
    EXPECT_EQ(manager()->getCurrentScene(), home);
    EXPECT_EQ(director()->getSceneStackTop(), home->getScene());
    // One scene: the back key asks for a second press instead of going back to itself.
    engine().releaseKey(engine::KeyCode::Back);
    engine().advance(0.5f);
    EXPECT_TRUE(vorn::GameManager::getInstance()->isQuitPending());
    EXPECT_FALSE(director()->hasEnded());
    // The raw slot is compared so that the check itself cannot create a Home and pass by accident.
    EXPECT_EQ(manager()->scenes[vorn::SceneBase<Home>::_uid], home);
    EXPECT_EQ(manager()->getCurrentScene(), home);
    // The next game is a fresh one over the same welcome scene.
    Play* play = manager()->getScene<Play>();
    // Play was made just above and no frame has run since, so the push uses that same object. A
    // step in between would have freed the lazy scene.
    manager()->forwardScene<Play>(vorn::TILE_FADE);
    engine().advance(0.5f);
    EXPECT_EQ(manager()->getNumberScene(), 2);
    EXPECT_EQ(manager()->getCurrentScene(), play);
    EXPECT_EQ(manager()->getScene<Home>(), home);
}

TEST_F(SceneManagerTest, SwitchingToADeepSceneDropsEveryEntryAboveIt)
{
    homeThenPlay();
    manager()->forwardScene<Third>(vorn::TILE_FADE);
    engine().advance(0.5f);
    ASSERT_EQ(manager()->getNumberScene(), 3);
    Home* home = manager()->getScene<Home>();
    // The stack is Home, Play, Third. The switch finds Home at the bottom and removes the two
    // entries above it, leaving a count of 1.
    manager()->switchScene<Home>(vorn::SLIDE_FROM_LEFT, false);
    engine().step();
    // The transition is the one the switch asked for, leading away from the running scene.
    EXPECT_NE(dynamic_cast<engine::TransitionSlideInL*>(director()->getRunningScene()), nullptr);
    engine().advance(0.5f);
    EXPECT_EQ(manager()->getNumberScene(), 1);
    EXPECT_EQ(manager()->getCurrentScene(), home);
    // Dropped from the stack, the scenes above die and leave the registry.
    EXPECT_EQ(manager()->scenes[vorn::SceneBase<Play>::_uid], nullptr);
    EXPECT_EQ(manager()->scenes[vorn::SceneBase<Third>::_uid], nullptr);
}

TEST_F(SceneManagerTest, SwitchingToTheRunningSceneWithoutReleaseChangesNothing)
{
    manager()->switchScene<Home>(vorn::TILE_FADE, false);
    engine().step();
    Home* home = manager()->getScene<Home>();
    // The target is already running and no release is asked for, so there is nothing to do. The
    // log check shows that no transition from the scene to itself was tried.
    manager()->switchScene<Home>(vorn::TILE_FADE, false);
    engine().advance(0.5f);
    EXPECT_EQ(manager()->getCurrentScene(), home);
    EXPECT_EQ(manager()->getNumberScene(), 1);
    EXPECT_FALSE(engine().logContains("TransitionScene"));
}

TEST_F(SceneManagerTest, BackNeverReleasesOrTransitionsToTheRunningScene)
{
    manager()->switchScene<Home>(vorn::TILE_FADE, false);
    engine().step();
    Home* home = manager()->getScene<Home>();
    director()->pushScene(home->getScene());  // the stack holds the running scene twice
    engine().step();
    // Release is requested, but the scene being left is also the one below it. It has to survive,
    // so just the duplicate entry goes: the count drops from 2 to 1 and the slot stays filled.
    manager()->backScene(true);
    engine().advance(0.5f);
    EXPECT_EQ(manager()->getNumberScene(), 1);
    EXPECT_EQ(manager()->scenes[vorn::SceneBase<Home>::_uid], home);
    EXPECT_EQ(manager()->getCurrentScene(), home);
    EXPECT_FALSE(engine().logContains("TransitionScene"));
    EXPECT_FALSE(engine().logContains("null scene"));
}

TEST_F(SceneManagerTest, AnEagerSceneLivesUntilReleasedAndLeavingItWithReleaseFreesItOnce)
{
    engine().runScene();
    Eager* eager = manager()->getScene<Eager>();
    ASSERT_NE(eager, nullptr);
    engine().step();  // a lazy scene made and not run would die here
    EXPECT_EQ(manager()->scenes[vorn::SceneBase<Eager>::_uid], eager);
    // Leaving out the release keeps this switch simple: it only makes Eager the running scene, so
    // that the next switch can leave it.
    manager()->switchScene<Eager>(vorn::TILE_FADE, false);
    engine().advance(0.5f);
    ASSERT_EQ(manager()->getCurrentScene(), eager);
    manager()->switchScene<Play>(vorn::TILE_FADE, true);
    EXPECT_EQ(manager()->scenes[vorn::SceneBase<Eager>::_uid], nullptr);
    // The slot is already empty, yet the object is still on screen as the outgoing side of the
    // transition, so it must not have been destroyed.
    EXPECT_EQ(std::count(events.begin(), events.end(), "eager gone"), 0);
    engine().advance(0.5f);
    EXPECT_EQ(manager()->getCurrentScene(), manager()->getScene<Play>());
    // After the transition the count is exactly 1: 0 would be a leak and 2 a double deletion.
    EXPECT_EQ(std::count(events.begin(), events.end(), "eager gone"), 1);
}

}  // namespace
