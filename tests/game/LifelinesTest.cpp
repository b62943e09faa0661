// The lifeline table: the boxes, kinds and pictures the HUD and the scene agree on, and each
// box doing its own lifeline when a player taps it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "GameTestSupport.h"
#include "framework/ui/LayoutUtils.h"
#include "game/Lifelines.h"

namespace {

// What a tap on a box is recognised by in the use test: a sound, a dialog or a refilled clock.
enum class Effect { FiftyFifty, AskAudience, CallFriend, ChangeQuestion };

struct Row {
    const char* box;
    int kind;
    const char* picture;
    const char* usedPicture;
    float offset;  // from the visible top-right corner
    Effect effect;
};

// Row order must follow kLifelines, since both tests pair entries by index; kinds run the other
// way, so index 0 has kind 4 and index 3 kind 1.
constexpr Row kRows[] = {
    {"help0", 4, "help_5050.png", "help_5050_removed.png", -10, Effect::FiftyFifty},
    {"help1", 3, "help_guest.png", "help_guest_removed.png", -100, Effect::AskAudience},
    {"help2", 2, "help_phone.png", "help_phone_removed.png", -190, Effect::CallFriend},
    {"help3", 1, "help_request.png", "help_request_removed.png", -280, Effect::ChangeQuestion},
};

TEST(LifelinesTest, EachLifelineHasItsBoxKindAndPictures)
{
    // Fatal on a mismatch, because the loop below indexes kRows with positions from kLifelines.
    ASSERT_EQ(kLifelines.size(), std::size(kRows));
    std::set<std::string> keys, shots;
    for (std::size_t i = 0; i < kLifelines.size(); ++i) {
        const Lifeline& line = kLifelines[i];
        SCOPED_TRACE(line.box);
        EXPECT_STREQ(line.box, kRows[i].box);
        EXPECT_EQ(line.kind, kRows[i].kind);
        EXPECT_STREQ(line.picture, kRows[i].picture);
        EXPECT_STREQ(line.usedPicture, kRows[i].usedPicture);
        // Compares addresses: the lookup must return the table's own entry, not an equal copy.
        EXPECT_EQ(lifelineOfKind(line.kind), &line);
        EXPECT_NE(line.use, nullptr);
        keys.insert(line.key);
        shots.insert(line.shot);
    }
    // A set drops duplicates, so equal sizes mean no two lifelines share a key.
    EXPECT_EQ(keys.size(), kLifelines.size());
    EXPECT_EQ(shots.size(), kLifelines.size());
    // 0 and 5 lie just outside the valid kinds 1 to 4.
    for (int kind : {0, 5, -1}) EXPECT_EQ(lifelineOfKind(kind), nullptr) << kind;
}

using LifelineUseTest = GameFixture;

TEST_F(LifelineUseTest, EachBoxSitsInItsPlaceAndDoesItsOwnLifeline)
{
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        const Row& row = kRows[i];
        SCOPED_TRACE(row.box);
        startGame();
        ASSERT_TRUE(waitForQuestion(1));
        engine::ui::CheckBox* box = lifeline(static_cast<int>(i));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getName(), row.box);
        // With the anchor at (1, 1) the offset places the box's top-right corner, so help2 ends
        // 190 left of the visible corner.
        EXPECT_EQ(box->getPosition(), LayoutUtils::visibleTopRight() + engine::Vec2(row.offset, 0));
        EXPECT_EQ(box->getAnchorPoint(), engine::Vec2(1, 1));
        // The clock must first leave "30", otherwise the ChangeQuestion check below would pass
        // without any reset.
        ASSERT_TRUE(runUntil([&] { return clock() == "27"; }, 4.0f));
        // Counts before the tap, so that only sounds it adds are compared.
        const int fiftyFifties = played("play/sound5050.mp3");
        const int rings = played("play/ringback.mp3");
        engine().tap(box);
        engine().step();
        EXPECT_TRUE(box->isSelected());
        const bool dialog = scene()->getChildByName("HelpLayer") != nullptr;
        EXPECT_EQ(played("play/sound5050.mp3") - fiftyFifties, row.effect == Effect::FiftyFifty ? 1 : 0);
        EXPECT_EQ(played("play/ringback.mp3") - rings, row.effect == Effect::CallFriend ? 1 : 0);
        // Both AskAudience and CallFriend open HelpLayer; the ringback tells them apart.
        EXPECT_EQ(dialog, row.effect == Effect::AskAudience || row.effect == Effect::CallFriend);
        EXPECT_EQ(clock() == "30", row.effect == Effect::ChangeQuestion) << clock();
        manager()->switchScene<WellcomeScene>(vorn::TILE_FADE, true);
        engine().advance(1.0f);
    }
}

}  // namespace
