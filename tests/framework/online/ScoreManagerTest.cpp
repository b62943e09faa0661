/*
 * Exercises the score client against a real score service, and against a canned server where
 * chosen status codes and the request headers matter. Each test starts with a fresh service
 * process, to which the ScoreManager singleton is pointed, and counts the high-score events it
 * sees. The helpers post() and board() turn the callbacks into plain return values by stepping
 * frames until the reply has been handled. The tests cover the local best score, the JSON body,
 * failures, posts for a logged-in player, what reaches the log, and the request id that a retry
 * repeats.
 */
#include "framework/online/ScoreManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Director.h"
#include "framework/online/OnlineTestSupport.h"
#include "framework/online/ScoreServiceProcess.h"
#include "framework/storage/HighScoreStorage.h"
#include "profile/ProfileService.h"
#include "profile/Provider.h"
#include "profile/UserProfile.h"
#include "support/EngineFixture.h"

namespace {

using testing_support::ScoreServiceProcess;
using vorn::HighScoreStorage;
using vorn::ScoreManager;

class ScoreManagerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine().runScene();
        // The environment belongs to the whole process, and some tests set a wrong password, so
        // the client's credentials are put back before each test. The service gets its own copy
        // when it is started and is not affected by later changes.
        ScoreServiceProcess::useServiceCredentials();
        service = std::make_unique<ScoreServiceProcess>(
            ScoreServiceProcess::Options{engine().writablePath() + "service.db", "", std::nullopt, std::nullopt, 120});
        ASSERT_TRUE(service->running()) << service->error();
        // The service listens on a free port chosen at its start, so the address has to be set
        // again for each test.
        ScoreManager::getInstance()->init(service->baseUrl(), "g");
        HighScoreStorage::getInstance()->init();
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        listener = dispatcher->addCustomEventListener(ScoreManager::kHighScoreEvent,
                                                      [this](engine::EventCustom*) { ++events; });
    }
    void TearDown() override
    {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
        // Closes the client's kept-alive connections, so the service stops at once.
        engine::network::HttpClient::destroyInstance();
        service.reset();
        EngineFixture::TearDown();
    }

    // Posts and steps until `done` ran; what it was given.
    std::vector<bool> post(const std::string& name, long score)
    {
        // A list rather than a flag, so that three outcomes stay apart: {true}, {false}, and an
        // empty list when no callback came within the wait.
        std::vector<bool> results;
        ScoreManager::getInstance()->postScore(name, "", score, [&](bool ok) { results.push_back(ok); });
        testing_support::pumpUntil(engine(), [&] { return !results.empty(); });
        return results;
    }
    std::string board()
    {
        // "<failed>" marks a reply reported as failed and "" a callback that never came; both
        // differ from "[]", the board without rows.
        std::string text;
        bool called = false;
        ScoreManager::getInstance()->getListScore([&](bool ok, std::string reply) {
            called = true;
            text = ok ? reply : "<failed>";
        });
        testing_support::pumpUntil(engine(), [&] { return called; });
        return text;
    }

    std::unique_ptr<ScoreServiceProcess> service;
    engine::EventListenerCustom* listener = nullptr;
    int events = 0;
};

TEST_F(ScoreManagerTest, APostRaisesTheLocalBestOnlyWhenBeatenAndAlwaysReachesTheService)
{
    HighScoreStorage* store = HighScoreStorage::getInstance();
    store->setScoreKey("high_score_Ann");
    store->updateHightScore(300);

    // The stored best is 300, so 500 replaces it and raises one event. The 200 posted next changes
    // neither the best nor the event count, yet it becomes the second row of the service's board.
    EXPECT_EQ(post("Ann", 500), std::vector<bool>{true});
    EXPECT_EQ(store->getScoreKey(), "high_score_Ann");
    EXPECT_EQ(store->getHighScore(), 500);
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(engine().logContains("user Ann"));

    EXPECT_EQ(post("Ann", 200), std::vector<bool>{true});
    EXPECT_EQ(store->getHighScore(), 500);
    EXPECT_EQ(events, 1);

    const nlohmann::json rows = nlohmann::json::parse(board());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["score"], 500);
    EXPECT_EQ(rows[1]["score"], 200);
    // The store was saved with its digest, so a new start keeps the best score.
    store->init();
    EXPECT_EQ(store->getHighScore(), 500);

    // A score past the store's int is kept as the largest int, not wrapped; the service
    // gets it whole.
    EXPECT_EQ(post("Ann", 5000000000L), std::vector<bool>{true});
    // 5000000000 is above 2147483647, the largest 32-bit int, so the local best stops at the
    // maximum while the board still shows the full number.
    EXPECT_EQ(store->getHighScore(), std::numeric_limits<int>::max());
    EXPECT_EQ(events, 2);
    EXPECT_EQ(nlohmann::json::parse(board())[0]["score"], 5000000000LL);
}

TEST_F(ScoreManagerTest, ThePostBodyHoldsFourTextMembersInKeyOrder)
{
    // The score travels as text, "42" and not 42. The exact comparison also fixes the order of the
    // members, which is alphabetical.
    const std::string body = ScoreManager::getInstance()->postBody("Ann", "x", 42);
    EXPECT_EQ(body, R"({"avatarLink":"x","gameCode":"g","score":"42","username":"Ann"})");
    const nlohmann::json parsed = nlohmann::json::parse(body);
    ASSERT_EQ(parsed.size(), 4u);
    for (const auto& [key, value] : parsed.items()) EXPECT_TRUE(value.is_string()) << key;
    // A name with quotes and non-ASCII letters stays one JSON text member.
    const nlohmann::json odd =
        nlohmann::json::parse(ScoreManager::getInstance()->postBody("\"Lê\" }", "", -1));
    // value(), not [], on the parsed body: a missing member must fail the check, not abort
    // the process on the library's assertion.
    EXPECT_EQ(odd.value("username", "<missing>"), "\"Lê\" }");
    EXPECT_EQ(odd.value("score", "<missing>"), "-1");
}

TEST_F(ScoreManagerTest, FailedRequestsReportFalse)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    const std::vector<Case> cases{
        {"wrong password", [] { setenv("QUIZ_SERVICE_PASS", "guess", 1); }},
        {"no address", [] { ScoreManager::getInstance()->init("", "g"); }},
    };
    // Each round restores the credentials and the address after its checks, so the second case
    // fails for its own reason and the board can be read after the loop.
    for (const Case& c : cases) {
        c.arrange();
        EXPECT_EQ(post("Ann", 10), std::vector<bool>{false}) << c.what;
        EXPECT_EQ(board(), "<failed>") << c.what;
        ScoreServiceProcess::useServiceCredentials();
        ScoreManager::getInstance()->init(service->baseUrl(), "g");
    }
    EXPECT_EQ(board(), "[]");  // nothing was stored by the refused posts
}

TEST_F(ScoreManagerTest, PostingForTheLoggedInPlayerWithoutALoginSendsNothing)
{
    bool called = false;
    // Without a login the callback is not called at all, not even with false. There is no result
    // to wait for, so pumpReplies() is used, and the empty board confirms that no score arrived.
    ScoreManager::getInstance()->postScore(700, [&](bool) { called = true; });
    testing_support::pumpReplies(engine());
    EXPECT_FALSE(called);
    EXPECT_EQ(board(), "[]");
}

TEST_F(ScoreManagerTest, PostingForTheLoggedInPlayerSendsTheFacebookProfilesLastName)
{
    profile::ProfileService* profiles = profile::ProfileService::getInstance();
    profiles->login(profile::kTwitter);
    engine().step(2);
    bool called = false;
    ScoreManager::getInstance()->postScore(700, [&](bool) { called = true; });
    testing_support::pumpReplies(engine());
    EXPECT_FALSE(called);  // another network's login is not the one asked for

    profiles->login(profile::kFacebook);
    engine().step(2);
    ASSERT_TRUE(profiles->isLoggedIn(profile::kFacebook));
    bool ok = false;
    ScoreManager::getInstance()->postScore(700, [&](bool result) {
        called = true;
        ok = result;
    });
    testing_support::pumpUntil(engine(), [&] { return called; });
    EXPECT_TRUE(ok);
    // The expected name is read from the stored profile instead of being written out here. The
    // empty check matters because searching for an empty text would succeed in whatever the board
    // holds.
    const std::string name = profiles->getStoredUserProfile(profile::kFacebook).getLastName();
    ASSERT_FALSE(name.empty());
    const nlohmann::json rows = nlohmann::json::parse(board());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NE(rows.dump().find(name), std::string::npos) << rows.dump();
    EXPECT_NE(rows.dump().find("700"), std::string::npos) << rows.dump();
    // Logs both networks out again, as the test for a player without a login depends on there
    // being none.
    profiles->logout(profile::kFacebook);
    profiles->logout(profile::kTwitter);
    engine().step(2);
}

TEST_F(ScoreManagerTest, NoSettingIsLogged)
{
    // Covers an accepted post, a refused post and a refused board request, so the log lines of
    // success and failure are both searched.
    post("Ann", 1);
    setenv("QUIZ_SERVICE_PASS", "guess", 1);
    post("Ann", 2);
    board();
    for (const std::string& line : engine().logLines()) {
        EXPECT_EQ(line.find(testing_support::kServiceUser), std::string::npos) << line;
        EXPECT_EQ(line.find("guess"), std::string::npos) << line;
        EXPECT_EQ(line.find("127.0.0.1"), std::string::npos) << line;
    }
}

// Each post carries an "Idempotency-Key" line: 32 hex digits from a random source, fresh
// per post, and the same again when the last post is sent again before it succeeded.
TEST_F(ScoreManagerTest, EachPostCarriesARequestIdThatARetryRepeats)
{
    testing_support::CannedServer canned;
    ASSERT_TRUE(canned.running());
    ScoreManager::getInstance()->init(canned.baseUrl(), "g");
    using Reply = testing_support::CannedServer::Reply;
    struct Step {
        const char* what;
        const char* name;
        long score;
        int status;
        int sameAs;  // the step whose id this one must repeat, or -1 for a new id
    };
    // Steps 2 to 4 share an id because the post failed with 503 until step 4 stored it; step 5 has
    // the same name and score but follows a success, so it gets a new one. Step 8 repeats the
    // refused step 6, but step 7 came in between, so its id is new too.
    const std::vector<Step> steps{
        {"a first post", "Ann", 10, 200, -1},
        {"the next post", "Ann", 20, 200, -1},
        {"a post the service failed", "Ann", 30, 503, -1},
        {"that post again", "Ann", 30, 503, 2},
        {"and again, now stored", "Ann", 30, 200, 2},
        {"the same score once more is a new post", "Ann", 30, 200, -1},
        {"a refused post", "Bob", 30, 401, -1},
        {"another post in between", "Bob", 31, 200, -1},
        {"the refused post again is new", "Bob", 30, 200, -1},
    };
    for (const Step& step : steps) {
        canned.set("/api/post_score", Reply{step.status, "{}", "application/json"});
        EXPECT_EQ(post(step.name, step.score), std::vector<bool>{step.status == 200}) << step.what;
    }
    const std::vector<std::string> ids = canned.headerValues("/api/post_score", "Idempotency-Key");
    // One id per step means that each post made exactly one request. This lets ids[i] be matched
    // with steps[i] below.
    ASSERT_EQ(ids.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(ids[i].size(), 32u) << steps[i].what << ": " << ids[i];
        EXPECT_EQ(ids[i].find_first_not_of("0123456789abcdef"), std::string::npos) << steps[i].what;
        // Maps a step to the step that first used its id, so two steps must share an id exactly
        // when their groups are equal. Steps 3 and 4 both give 2, while step 5 gives 5. This needs
        // sameAs to name the first step of a chain: step 4 says 2, not 3.
        const auto group = [&](size_t k) { return steps[k].sameAs >= 0 ? static_cast<size_t>(steps[k].sameAs) : k; };
        for (size_t j = 0; j < i; ++j) {
            EXPECT_EQ(ids[i] == ids[j], group(i) == group(j)) << steps[i].what << " against " << steps[j].what;
        }
    }
}

}  // namespace
