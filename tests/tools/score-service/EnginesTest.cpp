// The same routes over both engines: SQLite (a file) and PostgreSQL (a real cluster made
// by the test), and what only several instances on one database show.
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "RawConnection.h"
#include "ServiceTestSupport.h"

namespace {

using namespace testing_support;

// Runs the service against SQLite and PostgreSQL and requires the same answers from both, then
// checks what needs a real cluster: a retry that reaches another instance, reconnecting after a
// restart, stopping with a post in progress, and health without a database. The fixture gives each
// test its own directory, cluster and list of engines; an engine is a label plus the address that
// both the service and the direct queries use. Tests talk to the service over HTTP or raw bytes,
// then read the rows straight from the database, so a reply is checked against what was stored.
// Logs are read only after the service has stopped.
struct Engine {
    const char* name;
    std::string database;
};

// SetUp and TearDown run around each test, so every test starts with empty databases and may stop
// or restart the cluster without affecting another.
class EnginesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = testDirectory();
        cluster = std::make_unique<harness::PostgresCluster>(dir / "pg");
        // A fatal failure in SetUp makes GoogleTest skip the test's body but still run TearDown,
        // so the directory is removed in that case too.
        ASSERT_TRUE(cluster->running()) << cluster->error();
        engines = {{"sqlite", "sqlite:" + (dir / "scores.db").string()}, {"postgresql", cluster->address()}};
    }
    void TearDown() override
    {
        // The cluster lives inside the directory and must be gone before the directory is removed.
        // A test that has already reset it leaves a null pointer, for which this does nothing.
        cluster.reset();
        fs::remove_all(dir);
    }

    fs::path dir;
    std::unique_ptr<harness::PostgresCluster> cluster;
    std::vector<Engine> engines;
};

// One request and what it must give. The cases run in order against one database, so later ones
// read what earlier ones stored.
struct Case {
    const char* what;
    // "GET" is sent as a GET; any other text is sent as a POST.
    const char* method;
    std::string path;
    httplib::Headers headers;
    std::string body;
    int status;
    std::string reply;  // the whole body expected; empty: not compared
};

// Takes the headers by value and returns the extended copy, so the caller's set stays without the
// added header and can be used again for posts without a key.
httplib::Headers with(httplib::Headers headers, const std::string& name, const std::string& value)
{
    headers.emplace(name, value);
    return headers;
}

TEST_F(EnginesTest, EveryRouteAnswersAlikeOnBothEngines)
{
    const std::string games = (dir / "games.json").string();
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // a service is told to read it.
    std::ofstream(games) << R"([{"name":"A","link":"http://a","avatar":"","new":true}])";
    const httplib::Headers c = credentials();
    // Order matters here. Game "g" receives Ann 300 (twice under one key), Bob 500, Cid 100, Dan
    // 500, Eve -5 and Fay -9, which makes six rows. With five rows allowed the board is Bob, Dan,
    // Ann, Cid, Eve: Bob precedes Dan because his equal score came first, and Fay falls off. The
    // posts to "other", "sql" and "big" must not show on it. In the paths, %25s decodes to %s and
    // %27 to a single quote.
    const std::vector<Case> cases{
        {"a keyed post", "POST", "/api/post_score", with(c, "Idempotency-Key", "k-1"), postBody("Ann", "300"), 200,
         R"({"ok":true})"},
        {"its retry", "POST", "/api/post_score", with(c, "Idempotency-Key", "k-1"), postBody("Ann", "300"), 200,
         R"({"ok":true})"},
        {"a post without a key", "POST", "/api/post_score", c, postBody("Bob", "500"), 200, ""},
        {"the same post again", "POST", "/api/post_score", c, postBody("Cid", "100"), 200, ""},
        {"an equal score later", "POST", "/api/post_score", c, postBody("Dan", "500"), 200, ""},
        {"a negative score", "POST", "/api/post_score", with(c, "Idempotency-Key", "k-2"), postBody("Eve", "-5"), 200,
         ""},
        {"a lower score", "POST", "/api/post_score", c, postBody("Fay", "-9"), 200, ""},
        {"another game", "POST", "/api/post_score", c, postBody("Zed", "999", "other"), 200, ""},
        {"SQL in the name", "POST", "/api/post_score", c, postBody("Ann'); DROP TABLE scores; --", "7", "sql"), 200,
         ""},
        {"the largest score", "POST", "/api/post_score", c, postBody("Max", "999999999999999999", "big"), 200, ""},
        {"a key with a space", "POST", "/api/post_score", with(c, "Idempotency-Key", "a b"), postBody("K", "1"), 400,
         ""},
        {"a key too long", "POST", "/api/post_score", with(c, "Idempotency-Key", std::string(129, 'k')),
         postBody("K", "1"), 400, ""},
        {"a score with letters", "POST", "/api/post_score", c, postBody("Ann", "12a"), 400, ""},
        {"a bad game code", "POST", "/api/post_score", c, postBody("Ann", "1", "g'; --"), 400, ""},
        {"a body too big", "POST", "/api/post_score", c, postBody(std::string(5000, 'x'), "1"), 413, ""},
        {"no credentials", "POST", "/api/post_score", {}, postBody("Nob", "1"), 401, R"({"error":"unauthorised"})"},
        {"the board: best first, the retry stored once, within the rows", "GET", "/api/list_score?gameCode=g", c, "",
         200,
         R"([{"avatarLink":"","score":500,"username":"Bob"},{"avatarLink":"","score":500,"username":"Dan"},)"
         R"({"avatarLink":"","score":300,"username":"Ann"},{"avatarLink":"","score":100,"username":"Cid"},)"
         R"({"avatarLink":"","score":-5,"username":"Eve"}])"},
        {"a name stored as text", "GET", "/api/list_score?gameCode=sql", c, "", 200,
         R"([{"avatarLink":"","score":7,"username":"Ann'); DROP TABLE scores; --"}])"},
        {"eighteen digits back as a number", "GET", "/api/list_score?gameCode=big", c, "", 200,
         R"([{"avatarLink":"","score":999999999999999999,"username":"Max"}])"},
        {"an empty board", "GET", "/api/list_score?gameCode=none", c, "", 200, "[]"},
        {"a bad game code read", "GET", "/api/list_score?gameCode=g%27", c, "", 400, ""},
        {"a board without credentials", "GET", "/api/list_score?gameCode=g", {}, "", 401, ""},
        {"the games file", "GET", "/api/list_more_game", c, "", 200,
         R"([{"name":"A","link":"http://a","avatar":"","new":true}])"},
        {"the time, public", "GET", "/utc/now?format=%25s", {}, "", 200, "1234567"},
        {"another time format", "GET", "/utc/now?format=%25Y", {}, "", 400, ""},
        {"the health, public", "GET", "/healthz", {}, "", 200, R"({"ok":true})"},
        {"a route's other method", "GET", "/api/post_score", c, "", 405, ""},
        {"no such route", "GET", "/api/nothing", c, "", 404, ""},
    };
    for (const Engine& engine : engines) {
        SCOPED_TRACE(engine.name);
        // The row limit and the fixed time are what make the expected bodies exact. The engine's
        // name also names the log, so the two runs write separate files.
        auto service = startService(engine.database, dir, engine.name,
                                    {"--max-rows", "5", "--fixed-time", "1234567", "--games", games});
        httplib::Client client("127.0.0.1", service->port());
        for (const Case& k : cases) {
            // Comparing with a std::string compares the text; two char pointers would compare
            // addresses.
            auto reply = k.method == std::string("GET") ? client.Get(k.path, k.headers)
                                                        : client.Post(k.path, k.headers, k.body, "application/json");
            // Fatal, because the checks below read through the reply, which is empty when the
            // request itself failed.
            ASSERT_TRUE(reply) << k.what;
            EXPECT_EQ(reply->status, k.status) << k.what;
            if (!k.reply.empty()) EXPECT_EQ(reply->body, k.reply) << k.what;
        }
        // A small chunked body is read like any other.
        RawConnection raw(service->port());
        const std::string body = postBody("Chu", "42", "chunked");
        char size[16];
        // Chunk sizes are written in hexadecimal: this body of 68 bytes is announced as "44".
        std::snprintf(size, sizeof size, "%zx", body.size());
        ASSERT_TRUE(raw.send("POST /api/post_score HTTP/1.1\r\nHost: x\r\nuser: " + std::string(harness::kUser) +
                             "\r\npass: " + harness::kPass + "\r\nTransfer-Encoding: chunked\r\n\r\n" + size + "\r\n" +
                             body + "\r\n0\r\n\r\n"));
        EXPECT_EQ(RawConnection::status(raw.readReply(5000)), 200);
        EXPECT_EQ(column(engine.database, "SELECT username FROM scores WHERE game_code = 'chunked'"),
                  std::vector<std::string>{"Chu"});
        // A client that asks before sending its body gets the go-ahead, then the answer.
        RawConnection asking(service->port());
        // The body is kept back until the interim reply has come, so the service can't have
        // answered the post itself yet.
        const std::string asked = postBody("Ask", "43", "asked");
        ASSERT_TRUE(asking.send("POST /api/post_score HTTP/1.1\r\nHost: x\r\nuser: " + std::string(harness::kUser) +
                                "\r\npass: " + harness::kPass + "\r\nExpect: 100-continue\r\nContent-Length: " +
                                std::to_string(asked.size()) + "\r\n\r\n"));
        // The interim reply has no Content-Length, so readReply takes its length as 0 and returns
        // at the blank line. The final answer is then read by a separate call.
        EXPECT_EQ(asking.readReply(5000).rfind("HTTP/1.1 100 Continue\r\n\r\n", 0), 0u);
        ASSERT_TRUE(asking.send(asked));
        EXPECT_EQ(RawConnection::status(asking.readReply(5000)), 200);
        EXPECT_EQ(column(engine.database, "SELECT username FROM scores WHERE game_code = 'asked'"),
                  std::vector<std::string>{"Ask"});
        // Every post has a key of its own: the client's, or one made for it.
        EXPECT_EQ(column(engine.database, "SELECT count(*) FROM scores WHERE idem_key IS NULL"),
                  std::vector<std::string>{"0"});
    }
}

// Creates the earlier table by hand, with a row in it, and lets the service open it. The retried
// post proves that keys work on the upgraded table, and the old row must still be on the board.
TEST_F(EnginesTest, TheFirstSchemaIsUpgradedAndItsRowsKept)
{
    for (const Engine& engine : engines) {
        SCOPED_TRACE(engine.name);
        // The two engines spell a self-numbering primary key differently; the rest of the
        // statement is shared.
        const bool sqlite = engine.database.rfind("sqlite:", 0) == 0;
        // This table has no idem_key column, so a service that didn't upgrade it would have
        // nowhere to keep a post's key.
        execute(engine.database,
                std::string("CREATE TABLE scores (id ") +
                    (sqlite ? "INTEGER PRIMARY KEY AUTOINCREMENT" : "BIGSERIAL PRIMARY KEY") +
                    ", game_code TEXT NOT NULL, username TEXT NOT NULL, avatar_link TEXT NOT NULL,"
                    " score INTEGER NOT NULL);"
                    "INSERT INTO scores (game_code, username, avatar_link, score) VALUES ('g', 'Old', '', 70);");
        auto service = startService(engine.database, dir, engine.name);
        httplib::Client client("127.0.0.1", service->port());
        // The same key twice: both posts are answered with 200, yet the board below lists "New"
        // once.
        for (int i = 0; i < 2; ++i) {
            auto posted = client.Post("/api/post_score", with(credentials(), "Idempotency-Key", "again"),
                                      postBody("New", "80"), "application/json");
            ASSERT_TRUE(posted);
            EXPECT_EQ(posted->status, 200);
        }
        auto listed = client.Get("/api/list_score?gameCode=g", credentials());
        ASSERT_TRUE(listed);
        EXPECT_EQ(listed->body,
                  R"([{"avatarLink":"","score":80,"username":"New"},{"avatarLink":"","score":70,"username":"Old"}])");
        // Stopped first, so the second service opens a database that no other instance is using.
        service->stop();
        // Started again on the upgraded schema, it changes nothing.
        auto again = startService(engine.database, dir, std::string(engine.name) + "-again");
        httplib::Client second("127.0.0.1", again->port());
        auto relisted = second.Get("/api/list_score?gameCode=g", credentials());
        ASSERT_TRUE(relisted);
        // Compared with the first listing, so a second start that dropped, repeated or reordered
        // rows would show.
        EXPECT_EQ(relisted->body, listed->body);
    }
}

// The first half sends one key through two instances, the second half restarts the database under
// both. The row count after each half shows what was really stored.
TEST_F(EnginesTest, InstancesOnOneDatabaseStoreARetryOnceAndReconnectAfterARestart)
{
    auto first = startService(cluster->address(), dir, "first", {"--db-connections", "2"});
    auto second = startService(cluster->address(), dir, "second", {"--db-connections", "2"});
    httplib::Client a("127.0.0.1", first->port());
    httplib::Client b("127.0.0.1", second->port());
    const httplib::Headers keyed = with(credentials(), "Idempotency-Key", "retry-1");
    ASSERT_EQ(a.Post("/api/post_score", keyed, postBody("Ann", "5"), "application/json")->status, 200);
    // The retry goes to the instance that never saw the first post, so it can be recognised only
    // through the shared database.
    ASSERT_EQ(b.Post("/api/post_score", keyed, postBody("Ann", "5"), "application/json")->status, 200);
    EXPECT_EQ(column(cluster->address(), "SELECT count(*) FROM scores"), std::vector<std::string>{"1"});

    ASSERT_TRUE(cluster->restart());
    // Each instance's connections were ended by the restart; the next requests find them
    // broken and reconnect by themselves, answering as before.
    for (httplib::Client* client : {&a, &b}) {
        auto posted = client->Post("/api/post_score", credentials(), postBody("Bob", "6"), "application/json");
        ASSERT_TRUE(posted);
        EXPECT_EQ(posted->status, 200);
        auto health = client->Get("/healthz");
        ASSERT_TRUE(health);
        EXPECT_EQ(health->status, 200);
    }
    // Ann's row plus one Bob from each client. Bob's posts carry no key from the client, so the
    // two count as different posts although their bodies are equal.
    EXPECT_EQ(column(cluster->address(), "SELECT count(*) FROM scores"), std::vector<std::string>{"3"});
}

// Holds a post inside the database, tells the service to stop, and lets the post go only when new
// connections are refused. The client must still get its 200, the row must be there and the
// process must exit with 0.
TEST_F(EnginesTest, AStopAnswersThePostsAlreadyTakenFirst)
{
    auto service = startService(cluster->address(), dir, "stopped");
    // A post held in the database by a lock of the test's, while the service is told to stop.
    PGconn* holder = PQconnectdb(cluster->address().c_str());
    // This mode conflicts with every other table lock, so the service's insert waits until the
    // transaction commits.
    PQclear(PQexec(holder, "BEGIN; LOCK TABLE scores IN ACCESS EXCLUSIVE MODE"));
    RawConnection raw(service->port());
    const std::string body = postBody("Late", "3");
    ASSERT_TRUE(raw.send("POST /api/post_score HTTP/1.1\r\nHost: x\r\nuser: " + std::string(harness::kUser) +
                         "\r\npass: " + harness::kPass + "\r\nContent-Length: " + std::to_string(body.size()) +
                         "\r\n\r\n" + body));
    bool waiting = false;
    for (int i = 0; i < 1000 && !waiting; ++i) {
        // Reading pg_locks doesn't touch the scores table, so this query isn't held up by the
        // test's own lock. A lock not granted means that the post has reached the database and is
        // waiting there. Without this check the stop could arrive before the post was taken.
        waiting = column(cluster->address(), "SELECT count(*) FROM pg_locks WHERE NOT granted") !=
                  std::vector<std::string>{"0"};
    }
    ASSERT_TRUE(waiting);
    // The lock is still held, so the post can't have finished when the stop arrives. Waiting for
    // the exit has to come after the COMMIT below, since the post can't be answered before it.
    service->signalStop();
    // Once the stop took hold, nothing new is taken in.
    bool refused = false;
    // Each try is a temporary connection, closed again at once; the loop ends at the first one
    // that is refused.
    for (int i = 0; i < 1000 && !refused; ++i) refused = !RawConnection(service->port()).open();
    ASSERT_TRUE(refused);
    // Releases the table lock, and with it the waiting insert.
    PQclear(PQexec(holder, "COMMIT"));
    PQfinish(holder);
    EXPECT_EQ(RawConnection::status(raw.readReply(10000)), 200);
    EXPECT_EQ(service->waitForExit(10000), 0);
    EXPECT_EQ(column(cluster->address(), "SELECT username FROM scores"), std::vector<std::string>{"Late"});
}

// A lost database must not take the service down or leave requests hanging: health turns from 200
// to 503 and a post gets 500.
TEST_F(EnginesTest, HealthSaysWhenTheDatabaseIsGone)
{
    auto service = startService(cluster->address(), dir, "health", {"--db-retry-ms", "1000"});
    httplib::Client client("127.0.0.1", service->port());
    // Longer than the service's retry time of 1000 ms, so the client is still waiting when the
    // service gives its answer.
    client.set_read_timeout(10, 0);
    ASSERT_EQ(client.Get("/healthz")->status, 200);
    cluster.reset();  // stopped and removed
    auto health = client.Get("/healthz");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 503);
    auto posted = client.Post("/api/post_score", credentials(), postBody("Ann", "1"), "application/json");
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->status, 500);
}

// Sends one request with an id and one without, then looks for both in the log. A given id is
// returned and logged unchanged; a made one must be the same in the reply and the log.
TEST_F(EnginesTest, EachRequestIsLoggedWithItsIdAndTime)
{
    // The first engine is SQLite; this test needs nothing from the cluster.
    auto service = startService(engines[0].database, dir, "logged");
    httplib::Client client("127.0.0.1", service->port());
    auto given = client.Get("/utc/now?format=%25s", {{"X-Request-Id", "trace-77"}});
    ASSERT_TRUE(given);
    EXPECT_EQ(given->get_header_value("X-Request-Id"), "trace-77");
    auto made = client.Get("/api/list_score?gameCode=g", credentials());
    ASSERT_TRUE(made);
    const std::string madeId = made->get_header_value("X-Request-Id");
    EXPECT_FALSE(madeId.empty());
    // The service has ended before its log is read, so no entry can still be on its way.
    service->stop();

    std::ifstream log(service->log());
    std::string line;
    std::vector<nlohmann::json> requests;
    while (std::getline(log, line)) {
        const nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
        // Stricter than a search for entries: every line of the log must be JSON with a time,
        // including those that don't belong to a request.
        ASSERT_FALSE(entry.is_discarded()) << line;
        ASSERT_TRUE(entry.contains("time")) << line;
        if (entry.contains("request")) requests.push_back(entry);
        // Checked on every line, because the second request carried the password in a header.
        EXPECT_EQ(line.find(harness::kPass), std::string::npos) << line;
    }
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0]["request"], "trace-77");
    // The logged path leaves out the query that the request had.
    EXPECT_EQ(requests[0]["path"], "/utc/now");
    EXPECT_EQ(requests[0]["status"], 200);
    EXPECT_EQ(requests[1]["request"], madeId);
    EXPECT_EQ(requests[1]["method"], "GET");
    EXPECT_TRUE(requests[1]["ms"].is_number());
    EXPECT_GE(requests[1]["ms"].get<double>(), 0.0);
}

}  // namespace
