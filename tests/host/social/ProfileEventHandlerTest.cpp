/*
 * Feeds social events to a live ProfileEventHandler and checks what the player and the log get
 * from each: the loading indicator, the message box, and the tagged system log lines. Events
 * posted by hand take effect within the call, so most tests check at once without running a frame.
 * The exception is a failed social action, which can start a real login on the shared profile
 * service; that login moves on only as frames are stepped. The parameterised suite covers the
 * events that only log and move the indicator, and the separate tests cover those that do more.
 */
#include "host/social/ProfileEventHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/scene/LoadingIndicator.h"
#include "profile/SocialActionType.h"
#include "profile/UserProfile.h"
#include "host/social/SocialFixture.h"

namespace {

namespace ev = profile::events;
namespace keys = profile::keys;

constexpr const char* kTag = "ProfileEventHandler >>>";

class ProfileEventHandlerTest : public SocialFixture {
protected:
    void SetUp() override
    {
        SocialFixture::SetUp();
        // Made after the base set-up, whose logouts post events of their own that this handler
        // should not hear.
        handler = std::make_unique<ProfileEventHandler>();
        clearSystemLines();
        // The engine log is separate from the system log and needs its own clearing; the contact
        // greetings are looked up there.
        engine().clearLog();
    }

    // Pairs each text with the handler's tag, so the expected lists can be written as plain texts.
    // The vector is taken by value so that its strings can be moved out.
    std::vector<Line> tagged(std::vector<std::string> texts) const
    {
        std::vector<Line> out;
        for (std::string& t : texts) out.push_back({kTag, std::move(t)});
        return out;
    }

    std::unique_ptr<ProfileEventHandler> handler;
};

TEST_F(ProfileEventHandlerTest, LoginStartedThenFinishedShowsTheIndicatorThenAMessageBoxAndLeavesNoIndicator)
{
    profile::postEvent(ev::kLoginStarted, {{keys::kProvider, profile::kFacebook}, {keys::kPayload, "menu"}});
    EXPECT_TRUE(indicatorShown());
    // A started login shows only the indicator; the box must wait for the result.
    EXPECT_EQ(messageBoxText(), "");

    const profile::UserProfile user(profile::kFacebook, "Minh Anh", "http://img/minh.png");
    profile::postEvent(ev::kLoginFinished, {{keys::kUserProfile, user.toValue()}, {keys::kPayload, "menu"}});
    EXPECT_FALSE(indicatorShown());
    // The box text joins the user name and the payload with a bare comma, so "Minh Anh" and "menu"
    // end it as "Minh Anh,menu".
    EXPECT_EQ(messageBoxText(), "Bạn đăng nhập thành công Minh Anh,menu");
    EXPECT_EQ(systemLines(), tagged({"Login to facebook has started (menu)", "onLoginFinished facebook (menu)"}));
}

TEST_F(ProfileEventHandlerTest, AFinishedSocialActionSaysSoAndHidesTheIndicator)
{
    profile::postEvent(ev::kSocialActionStarted, {{keys::kProvider, profile::kTwitter},
                                                  {keys::kSocialActionType, profile::kUpdateStory},
                                                  {keys::kPayload, "score"}});
    EXPECT_TRUE(indicatorShown());
    profile::postEvent(ev::kSocialActionFinished, {{keys::kProvider, profile::kTwitter},
                                                   {keys::kSocialActionType, profile::kUpdateStory},
                                                   {keys::kPayload, "score"}});
    // The same provider, action and payload come back in the finish event, but it is the event's
    // name alone that decides between showing and hiding.
    EXPECT_FALSE(indicatorShown());
    EXPECT_EQ(messageBoxText(), "Bạn đã thực hiện thành công");
    EXPECT_EQ(systemLines(), tagged({"Social action UPDATE_STORY on twitter has started (score)",
                                     "Social action UPDATE_STORY on twitter has finished (score)"}));
}

TEST_F(ProfileEventHandlerTest, AFailedSocialActionWhileLoggedInOnlyHidesAndLogs)
{
    service()->login(profile::kTwitter);
    // A login takes two frames: the first posts its start, the second its finish. One frame would
    // leave the player logged out and send this test down the retry path.
    engine().step(2);
    ASSERT_TRUE(service()->isLoggedIn(profile::kTwitter));
    // The handler also heard that real login, so its lines have to go before the failure is
    // posted.
    clearSystemLines();
    // The finished login hid the indicator; it is put back so that the failure has something to
    // hide.
    vorn::ShowLoading();

    profile::postEvent(ev::kSocialActionFailed, {{keys::kProvider, profile::kTwitter},
                                                 {keys::kSocialActionType, profile::kUpdateStatus},
                                                 {keys::kMessage, "denied"},
                                                 {keys::kPayload, "score"}});
    // Gives a retried login the frame it would need to announce itself. With a session already
    // open none may start, so the indicator stays hidden and the log keeps its single line.
    engine().step();
    EXPECT_FALSE(indicatorShown());
    EXPECT_EQ(systemLines(), tagged({"Social action UPDATE_STATUS on twitter has FAILED: denied (score)"}));
}

TEST_F(ProfileEventHandlerTest, AFailedSocialActionWhileLoggedOutLogsInToTheSameProvider)
{
    vorn::ShowLoading();
    profile::postEvent(ev::kSocialActionFailed, {{keys::kProvider, profile::kGoogle},
                                                 {keys::kSocialActionType, profile::kUploadImage},
                                                 {keys::kMessage, "no session"},
                                                 {keys::kPayload, "shot"}});
    // Checked before any frame runs: the failure hides the indicator first, and the retry shows it
    // again only on the next frame.
    EXPECT_FALSE(indicatorShown());
    EXPECT_EQ(systemLines(), tagged({"Social action UPLOAD_IMAGE on google has FAILED: no session (shot)"}));

    engine().step();  // the retried login starts: the player sees it working
    EXPECT_TRUE(indicatorShown());
    // The retry carries no payload of its own, so the brackets are empty although the failed
    // action had "shot".
    EXPECT_EQ(systemLines().back(), (Line{kTag, "Login to google has started ()"}));

    engine().step();  // the desktop's login completes
    EXPECT_FALSE(indicatorShown());
    EXPECT_TRUE(service()->isLoggedIn(profile::kGoogle));
    // Facebook's code is 0, which is also what a missing number reads as. A provider lost on the
    // way to the retry would show up here.
    EXPECT_FALSE(service()->isLoggedIn(profile::kFacebook));
    EXPECT_EQ(systemLines().back(), (Line{kTag, "onLoginFinished google ()"}));
    // Finding the prefix at position 0 is a starts-with test. The name after it is chosen by the
    // service, so it is left unchecked.
    EXPECT_EQ(messageBoxText().rfind("Bạn đăng nhập thành công ", 0), 0u);
}

TEST_F(ProfileEventHandlerTest, ContactsFinishedWithAnEmptyListWritesOnlyItsSummary)
{
    vorn::ShowLoading();
    profile::postEvent(ev::kGetContactsFinished, {{keys::kProvider, profile::kFacebook},
                                                  {keys::kContacts, engine::ValueVector()},
                                                  {keys::kPayload, "friends"}});
    EXPECT_FALSE(indicatorShown());
    EXPECT_EQ(systemLines(), tagged({"Get contacts from facebook has finished (friends)"}));
    // Greetings go to the engine log, not the system log, so both logs are needed to show that an
    // empty list greets nobody.
    EXPECT_TRUE(engineLines("helo").empty());
}

TEST_F(ProfileEventHandlerTest, ContactsFinishedGreetsEveryContactByAvatarLinkInOrder)
{
    const engine::ValueVector contacts{profile::UserProfile(profile::kFacebook, "Lan", "http://a/lan.png").toValue(),
                                       profile::UserProfile(profile::kFacebook, "Huy", "http://a/huy.png").toValue()};
    // The payload is left out here and reads as empty text, hence "()" in the summary.
    profile::postEvent(ev::kGetContactsFinished, {{keys::kProvider, profile::kFacebook}, {keys::kContacts, contacts}});
    EXPECT_EQ(systemLines(), tagged({"Get contacts from facebook has finished ()"}));
    EXPECT_EQ(engineLines("helo"), (std::vector<std::string>{"helo  http://a/lan.png", "helo  http://a/huy.png"}));
}

// Each event's debug lines and what it does to the indicator.
enum class Indicator { Untouched, Shown, Hidden };

// One row of the table below: an event, the dictionary posted with it, the exact log texts
// expected without their tag, and the effect on the indicator.
struct LogCase {
    const char* event;
    engine::ValueMap data;
    std::vector<std::string> lines;
    Indicator indicator;
};

// Inherits the handler and log set-up and adds the parameter, so each row runs as a test of its
// own with a fresh handler.
class ProfileEventLogTest : public ProfileEventHandlerTest, public ::testing::WithParamInterface<LogCase> {};

TEST_P(ProfileEventLogTest, LogsAndMovesTheIndicator)
{
    const LogCase& c = GetParam();
    // Shown beforehand for the hiding events, so hiding is visible.
    if (c.indicator != Indicator::Shown) vorn::ShowLoading();
    profile::postEvent(c.event, c.data);
    EXPECT_EQ(systemLines(), tagged(c.lines));
    // Untouched and Shown both end with the indicator up but start differently. An Untouched case
    // begins with it up and must leave it; a Shown case begins without it, so seeing it proves
    // that the event raised it.
    EXPECT_EQ(indicatorShown(), c.indicator != Indicator::Hidden);
    // Holds for every row, so an event that opens a message box cannot be added to this table; it
    // needs its own test.
    EXPECT_EQ(messageBoxText(), "");
}

// The avatar link can stay empty because the expected line names only the provider.
const engine::Value kGoogleUser = profile::UserProfile(profile::kGoogle, "Lan", "").toValue();

// Two rows guard against awkward input. The feed text "100%" must come out unchanged, percent sign
// included, and a feed entry that is text instead of a list must give the summary line and no FEED
// lines.
INSTANTIATE_TEST_SUITE_P(
    Events, ProfileEventLogTest,
    ::testing::Values(
        LogCase{ev::kProfileInitialized, {}, {"Profile has initialized"}, Indicator::Untouched},
        LogCase{ev::kUserRating, {}, {"Market rating page has opened"}, Indicator::Untouched},
        LogCase{ev::kUserProfileUpdated, {{keys::kUserProfile, kGoogleUser}}, {"onUserProfileUpdatedEvent google"},
                Indicator::Untouched},
        LogCase{ev::kLoginFailed,
                {{keys::kProvider, profile::kFacebook}, {keys::kMessage, "no network"}, {keys::kPayload, "p"}},
                {"Login to facebook has failed: no network (p)"}, Indicator::Hidden},
        LogCase{ev::kLoginCancelled, {{keys::kProvider, profile::kTwitter}, {keys::kPayload, "p"}},
                {"Login to twitter has cancelled (p)"}, Indicator::Hidden},
        LogCase{ev::kLogoutStarted, {{keys::kProvider, profile::kGoogle}}, {"Logout from google has started"},
                Indicator::Shown},
        LogCase{ev::kLogoutFinished, {{keys::kProvider, profile::kGoogle}}, {"Logout from google has finished"},
                Indicator::Hidden},
        LogCase{ev::kLogoutFailed, {{keys::kProvider, profile::kFacebook}, {keys::kMessage, "expired"}},
                {"Logout from facebook has failed: expired"}, Indicator::Hidden},
        LogCase{ev::kGetContactsStarted, {{keys::kProvider, profile::kFacebook}, {keys::kPayload, "p"}},
                {"Get contacts from facebook has started (p)"}, Indicator::Shown},
        LogCase{ev::kGetContactsFailed,
                {{keys::kProvider, profile::kFacebook}, {keys::kMessage, "m"}, {keys::kPayload, "p"}},
                {"Get contacts from facebook has FAILED: m (p)"}, Indicator::Hidden},
        LogCase{ev::kGetFeedStarted, {{keys::kProvider, profile::kTwitter}, {keys::kPayload, "p"}},
                {"Get feed from twitter has started (p)"}, Indicator::Shown},
        LogCase{ev::kGetFeedFinished,
                {{keys::kProvider, profile::kTwitter},
                 {keys::kFeeds, engine::ValueVector{engine::Value("hôm nay"), engine::Value("100%")}},
                 {keys::kPayload, "p"}},
                {"Get feed from twitter has finished (p)", "FEED hôm nay", "FEED 100%"}, Indicator::Hidden},
        LogCase{ev::kGetFeedFailed,
                {{keys::kProvider, profile::kTwitter}, {keys::kMessage, "m"}, {keys::kPayload, "p"}},
                {"Get feed from twitter has FAILED: m (p)"}, Indicator::Hidden},
        LogCase{ev::kSocialActionStarted,
                {{keys::kProvider, profile::kFacebook}, {keys::kSocialActionType, profile::kUploadImage},
                 {keys::kPayload, "p"}},
                {"Social action UPLOAD_IMAGE on facebook has started (p)"}, Indicator::Shown},
        // A short dictionary reads as no provider and empty texts.
        LogCase{ev::kLoginFailed, {}, {"Login to unknown has failed:  ()"}, Indicator::Hidden},
        LogCase{ev::kGetFeedFinished, {{keys::kFeeds, engine::Value("not a list")}},
                {"Get feed from unknown has finished ()"}, Indicator::Hidden}));

TEST_F(ProfileEventHandlerTest, EventsWithoutADictionaryAreHandledAsEmpty)
{
    // The order of this list matters: the checks below pick lines by position, with kLoginFailed
    // at 2 and kLoginFinished at 16. Add new names at the end and raise the count.
    for (const char* name : {ev::kProfileInitialized, ev::kUserRating, ev::kLoginFailed, ev::kLoginStarted,
                             ev::kLoginCancelled, ev::kLogoutFailed, ev::kLogoutFinished, ev::kLogoutStarted,
                             ev::kGetContactsFailed, ev::kGetContactsFinished, ev::kGetContactsStarted,
                             ev::kGetFeedFailed, ev::kGetFeedFinished, ev::kGetFeedStarted, ev::kSocialActionStarted,
                             ev::kUserProfileUpdated, ev::kLoginFinished, ev::kSocialActionFinished}) {
        // Dispatches directly, so that the handler receives a null user data pointer and not
        // merely an empty dictionary.
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, nullptr);
    }
    // Eighteen events give one line each, so a missing dictionary neither silences an event nor
    // adds contact or feed lines.
    EXPECT_EQ(systemLines().size(), 18u);
    EXPECT_EQ(systemLines()[2], (Line{kTag, "Login to unknown has failed:  ()"}));
    EXPECT_EQ(systemLines()[16], (Line{kTag, "onLoginFinished unknown ()"}));
    // The first box open is the login's, its user name and payload empty.
    EXPECT_EQ(messageBoxText(), "Bạn đăng nhập thành công ,");
}

}  // namespace
