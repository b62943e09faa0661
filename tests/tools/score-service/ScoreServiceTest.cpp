// The reference score service as a process of its own, spoken to over HTTP on 127.0.0.1.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/online/ScoreServiceProcess.h"

namespace {

namespace fs = std::filesystem;
using testing_support::kServicePass;
using testing_support::kServiceUser;
using testing_support::ScoreServiceProcess;

// Each test gets a directory of its own, named from the process id and the test name, so suites
// running side by side share neither database nor games file. The service is started by the tests
// themselves, because each one needs different options.
class ScoreServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("score-service-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Anything left by an earlier run under the same name goes first; an old scores.db would
        // add rows that the exact row counts below do not expect.
        fs::remove_all(dir);
        fs::create_directories(dir);
        games = (dir / "games.json").string();
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before a service can read it.
        std::ofstream(games) << R"([{"name":"A","link":"http://a","avatar":"","new":true}])";
    }
    void TearDown() override { fs::remove_all(dir); }

    // Leaving maxRows unset passes no limit, and the fixed time lets the time route be compared
    // with an exact string.
    ScoreServiceProcess::Options options(std::optional<int> maxRows = std::nullopt)
    {
        ScoreServiceProcess::Options o;
        o.db = (dir / "scores.db").string();
        o.gamesFile = games;
        o.maxRows = maxRows;
        o.fixedTime = 1234567;
        return o;
    }
    static httplib::Headers credentials(const std::string& user = kServiceUser, const std::string& pass = kServicePass)
    {
        return {{"user", user}, {"pass", pass}};
    }
    // The score is sent as text because the service refuses a JSON number there. Building the body
    // with dump() escapes quotes and line breaks, so a name such as "A\nB" arrives as valid JSON
    // and is refused for its content, not its syntax.
    static std::string post(const std::string& name, const std::string& score, const std::string& code = "g")
    {
        return nlohmann::json{{"avatarLink", ""}, {"gameCode", code}, {"score", score}, {"username", name}}.dump();
    }

    fs::path dir;
    std::string games;
};

TEST_F(ScoreServiceTest, RefusesRequestsWithoutTheConfiguredCredentials)
{
    ScoreServiceProcess service(options());
    ASSERT_TRUE(service.running()) << service.error();
    httplib::Client client("127.0.0.1", service.port());
    // In order: no headers at all, a wrong user, a wrong password, an empty password, and a
    // password header left out.
    const std::vector<httplib::Headers> wrong{
        {}, credentials("someone", kServicePass), credentials(kServiceUser, "guess"), credentials(kServiceUser, ""),
        {{"user", kServiceUser}}};
    for (const httplib::Headers& headers : wrong) {
        for (const char* path : {"/api/list_score?gameCode=g", "/api/list_more_game"}) {
            auto reply = client.Get(path, headers);
            // This only shows that an answer came back; a refusal is still a reply, so the status
            // is checked apart.
            ASSERT_TRUE(reply) << path;
            EXPECT_EQ(reply->status, 401) << path;
        }
        auto posted = client.Post("/api/post_score", headers, post("Ann", "1"), "application/json");
        ASSERT_TRUE(posted);
        EXPECT_EQ(posted->status, 401);
    }
    // The refused posts all named game "g", so an empty list for it shows that they were stopped
    // before the store.
    auto listed = client.Get("/api/list_score?gameCode=g", credentials());
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->status, 200);
    EXPECT_EQ(listed->body, "[]");  // nothing refused was stored
}

TEST_F(ScoreServiceTest, StoresScoresAndListsTheBestFirstWithinTheRowLimit)
{
    ScoreServiceProcess service(options(3));
    ASSERT_TRUE(service.running()) << service.error();
    httplib::Client client("127.0.0.1", service.port());
    // Sorted, these are Bob 500, Dan 500, Ann 300, Cid 100 and Eve -5, so a limit of 3 cuts off
    // the last two. Eve also shows that a negative score is accepted.
    const std::vector<std::pair<std::string, std::string>> posts{
        {"Ann", "300"}, {"Bob", "500"}, {"Cid", "100"}, {"Dan", "500"}, {"Eve", "-5"}};
    for (const auto& [name, score] : posts) {
        auto reply = client.Post("/api/post_score", credentials(), post(name, score), "application/json");
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 200) << name;
    }
    // With 999 this row would head the list if the query did not filter by game.
    ASSERT_EQ(client.Post("/api/post_score", credentials(), post("Zed", "999", "other"), "application/json")->status,
              200);
    auto listed = client.Get("/api/list_score?gameCode=g", credentials());
    ASSERT_TRUE(listed);
    const nlohmann::json rows = nlohmann::json::parse(listed->body);
    ASSERT_EQ(rows.size(), 3u);
    // Equal scores keep the order they came in; the other game's row is not there.
    EXPECT_EQ(rows[0]["username"], "Bob");
    EXPECT_EQ(rows[1]["username"], "Dan");
    EXPECT_EQ(rows[2]["username"], "Ann");
    // Scores go in as text and come out as JSON numbers.
    EXPECT_TRUE(rows[0]["score"].is_number_integer());
    EXPECT_EQ(rows[0]["score"], 500);
    EXPECT_EQ(rows[0]["avatarLink"], "");
}

TEST_F(ScoreServiceTest, RefusesFieldsOutsideTheirBoundsAndStoresTextAsText)
{
    ScoreServiceProcess service(options());
    ASSERT_TRUE(service.running()) << service.error();
    httplib::Client client("127.0.0.1", service.port());
    struct Case {
        const char* what;
        std::string body;
        int status;
    };
    // Sizes sit just past their bounds: 65 bytes for a name of at most 64, 19 digits against 18,
    // 513 against 512 for the avatar. The 5000-byte name makes the whole body exceed 4096, hence
    // 413 and not 400. Only the last two cases are stored.
    const std::vector<Case> cases{
        {"not JSON", "{", 400},
        {"an array", "[]", 400},
        {"a member missing", R"({"gameCode":"g","score":"1","username":"Ann"})", 400},
        {"a number score", R"({"avatarLink":"","gameCode":"g","score":1,"username":"Ann"})", 400},
        {"an empty name", post("", "1"), 400},
        {"a name too long", post(std::string(65, 'n'), "1"), 400},
        {"a control character", post("A\nB", "1"), 400},
        {"letters in the score", post("Ann", "12a"), 400},
        {"nineteen digits", post("Ann", std::string(19, '9')), 400},
        {"an empty score", post("Ann", ""), 400},
        {"a bad game code", post("Ann", "1", "g'; --"), 400},
        {"an avatar too long",
         nlohmann::json{{"avatarLink", std::string(513, 'a')}, {"gameCode", "g"}, {"score", "1"}, {"username", "A"}}
             .dump(),
         400},
        {"a body too big", post(std::string(5000, 'x'), "1"), 413},
        {"the longest name", post(std::string(64, 'n'), "1"), 200},
        {"SQL in the name", post("Ann'); DROP TABLE scores; --", "7"), 200},
    };
    for (const Case& c : cases) {
        auto reply = client.Post("/api/post_score", credentials(), c.body, "application/json");
        ASSERT_TRUE(reply) << c.what;
        EXPECT_EQ(reply->status, c.status) << c.what;
    }
    EXPECT_EQ(client.Get("/api/list_score?gameCode=g'", credentials())->status, 400);
    auto listed = client.Get("/api/list_score?gameCode=g", credentials());
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->status, 200);
    const nlohmann::json rows = nlohmann::json::parse(listed->body);
    // Just the two accepted posts are there, and the one with score 7 comes ahead of the one with
    // score 1.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["username"], "Ann'); DROP TABLE scores; --");
}

TEST_F(ScoreServiceTest, ServesTheGamesFileAndTheTime)
{
    ScoreServiceProcess service(options());
    ASSERT_TRUE(service.running()) << service.error();
    httplib::Client client("127.0.0.1", service.port());
    auto listed = client.Get("/api/list_more_game", credentials());
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->body, R"([{"name":"A","link":"http://a","avatar":"","new":true}])");
    // The same process must now answer with the new text, so the service may not cache the file.
    std::ofstream(games, std::ios::trunc) << "[]";  // read on every request
    EXPECT_EQ(client.Get("/api/list_more_game", credentials())->body, "[]");
    fs::remove(games);
    // A configured file that cannot be opened is an error, not an empty list.
    EXPECT_EQ(client.Get("/api/list_more_game", credentials())->status, 500);

    // The time is public: asked for without the header lines.
    auto now = client.Get("/utc/now?format=%25s");
    // "%25" is the URL form of "%", so the handler sees the format "%s".
    ASSERT_TRUE(now);
    EXPECT_EQ(now->status, 200);
    EXPECT_EQ(now->body, "1234567");
    EXPECT_EQ(client.Get("/utc/now?format=%25Y")->status, 400);
}

TEST_F(ScoreServiceTest, KeepsItsDataInOneFileAcrossRestartsAndStopsByItself)
{
    ScoreServiceProcess::Options o = options();
    {
        // The inner scope ends the first process before the second one opens the same database
        // path, so the row can only come from the file.
        ScoreServiceProcess first(o);
        ASSERT_TRUE(first.running()) << first.error();
        httplib::Client client("127.0.0.1", first.port());
        ASSERT_EQ(client.Post("/api/post_score", credentials(), post("Ann", "9"), "application/json")->status, 200);
    }
    // The second process is to end on its own, so the listing has to be answered before this
    // lifetime runs out; keep slow work out of the lines between.
    o.lifetime = 1;
    ScoreServiceProcess second(o);
    ASSERT_TRUE(second.running()) << second.error();
    httplib::Client client("127.0.0.1", second.port());
    auto listed = client.Get("/api/list_score?gameCode=g", credentials());
    ASSERT_TRUE(listed);
    EXPECT_EQ(nlohmann::json::parse(listed->body).size(), 1u);
    // Exit code 0 means the service ended normally, without being stopped by the test.
    EXPECT_EQ(second.waitForExit(10000), 0);
}

}  // namespace
