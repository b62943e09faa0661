// The daily limit's video offer where no host answers (no JVM in this suite: every host call
// does nothing), and the limit's text when the language file's pattern is not the expected one.
#include <gtest/gtest.h>

#include <string>

#include "GameTestSupport.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Button.h"
#include "framework/ui/Format.h"
#include "framework/ui/MessageBoxLayer.h"
#include "game/FailLayer.h"
#include "host/HandleRegistry.h"
#include "host/HostEntryPoints.h"

namespace {

// The handle of the video the game asked the host for last, as the host would report it:
// the newest live video handle (handles are serial numbers, never reused).
jlong newestVideoHandle()
{
    host::HandleRegistry& registry = host::HandleRegistry::getInstance();
    int probe = 0;
    const jlong next = registry.issue(&probe, host::HandleKind::Video);
    registry.revoke(&probe);
    for (jlong handle = next - 1; handle > 0 && handle > next - 1000; --handle) {
        if (registry.contains(handle) && registry.find(handle, host::HandleKind::Video, "test")) return handle;
    }
    return 0;
}

class DailyLimitTest : public GameFixture {
protected:
    // A game lost at once, the day's count then at the limit, and the fail dialog's buttons in.
    FailLayer* failAtTheLimit()
    {
        if (!startGame() || !waitForQuestion(1)) return nullptr;
        engine::UserDefault::getInstance()->setIntegerForKey(vorn::currentDate(), kGameRules.gamesPerDay);
        engine().tap(answer(wrong()));
        FailLayer* fail = nullptr;
        runUntil(
            [&] {
                fail = childOf<FailLayer>(game());
                engine::Node* quit = fail ? fail->getChildByName("bt2") : nullptr;
                return quit && quit->getNumberOfRunningActions() == 0 && quit->getPositionY() == 100.0f;
            },
            20.0f);
        return fail;
    }
    static MessageBoxLayer* boxOf(engine::Node* parent)
    {
        return dynamic_cast<MessageBoxLayer*>(parent->getChildByName("messageBox"));
    }
    static engine::Node* boxPart(MessageBoxLayer* box, const char* name)
    {
        return box->getChildByTag(BaseDialogLayer::kBackgroundTag)->getChildByName(name);
    }
    static std::string boxText(MessageBoxLayer* box)
    {
        auto* label = dynamic_cast<engine::Label*>(
            box->getChildByTag(BaseDialogLayer::kBackgroundTag)->getChildByTag(MessageBoxLayer::kLabelTag));
        return label ? label->getString() : "<no text>";
    }
};

TEST_F(DailyLimitTest, AVideoThatNeverEndsChangesNothingAndCancelStillCloses)
{
    FailLayer* fail = failAtTheLimit();
    ASSERT_NE(fail, nullptr);
    engine().tap(fail->getChildByName("bt1"));
    MessageBoxLayer* box = boxOf(fail);
    ASSERT_NE(box, nullptr);
    for (int press = 0; press < 2; ++press) {
        engine().tap(boxPart(box, "button1"));
        engine().step(30);
        EXPECT_EQ(boxOf(fail), box) << press;
        EXPECT_TRUE(box->isShown()) << press;
        EXPECT_EQ(childOf<FailLayer>(game()), fail) << press;
        EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(vorn::currentDate()), 20) << press;
    }
    engine().tap(boxPart(box, "button2"));
    EXPECT_EQ(boxOf(fail), nullptr);
    EXPECT_EQ(childOf<FailLayer>(game()), fail);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(vorn::currentDate()), 20);
}

// The pattern is data: only one with at most two integer conversions is used as a format.
TEST_F(DailyLimitTest, TheLimitTextUsesOnlyAPatternOfIntegers)
{
    struct Case {
        const char* pattern;
        const char* shown;
        bool logged;
    };
    const Case cases[] = {
        {"Đã chơi %d/%d lượt", "Đã chơi 20/20 lượt", false},
        {"Hết %i lượt, 100%%", "Hết 20 lượt, 100%", false},
        {"Còn %02d", "Còn 20", false},
        {"Hết lượt %s", "Hết lượt %s", true},
        {"%d %d %d", "%d %d %d", true},
        {"cuối %", "cuối %", true},
    };
    FailLayer* fail = failAtTheLimit();
    ASSERT_NE(fail, nullptr);
    for (const Case& c : cases) {
        vorn::context::lang["themluot"] = c.pattern;
        engine().clearLog();
        engine().tap(fail->getChildByName("bt1"));
        MessageBoxLayer* box = boxOf(fail);
        ASSERT_NE(box, nullptr) << c.pattern;
        EXPECT_EQ(boxText(box), c.shown) << c.pattern;
        EXPECT_EQ(engine().logContains("themluot: not a pattern of two integers"), c.logged) << c.pattern;
        engine().tap(boxPart(box, "button2"));
        ASSERT_EQ(boxOf(fail), nullptr) << c.pattern;
    }
}

// The box asked for a video and is taken away before the video ends (a scene change would):
// the offer holds it until the host reports the end, which then counts as it always does.
TEST_F(DailyLimitTest, ABoxTakenAwayWhileItsVideoPlaysIsHeldUntilTheVideoEnds)
{
    FailLayer* fail = failAtTheLimit();
    ASSERT_NE(fail, nullptr);
    engine().tap(fail->getChildByName("bt1"));
    MessageBoxLayer* box = boxOf(fail);
    ASSERT_NE(box, nullptr);
    engine().tap(boxPart(box, "button1"));  // OK: the video starts; no host here ends it
    const jlong video = newestVideoHandle();
    ASSERT_NE(video, 0);
    box->removeFromParent();
    engine().step(3);  // frames end and their autorelease pools drain
    Java_com_nerova_AndroidUtils_nativeVideoCompleted(nullptr, nullptr, video);
    engine().step(3);
    // The count went back to 0 and the new game the video paid for is the day's first.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(vorn::currentDate()), 1);
    EXPECT_EQ(childOf<FailLayer>(game()), nullptr);
}

}  // namespace
