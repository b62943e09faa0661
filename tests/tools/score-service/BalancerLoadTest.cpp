// Three stateless instances on one PostgreSQL behind the shipped nginx configuration,
// loaded by 100 clients while one instance is killed and the database restarted.
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "RawConnection.h"
#include "ServiceTestSupport.h"
#include "harness/NginxBalancer.h"

namespace {

using namespace testing_support;

// Puts concurrent posts through nginx to several service instances that share one database, breaks
// parts of that chain under load, then compares what the clients were told with what the database
// holds. Client threads and the test thread meet in one Counts: clients count outcomes, and the
// test waits for totals to decide when to kill an instance and when to restart the database.
// Database and boards are read only after all clients have been joined, so the figures no longer
// move. A second test sends hand-written requests through the same nginx configuration and checks
// which of them an instance logged.
constexpr int kClients = 100;
constexpr int kPostsPerClient = 200;
constexpr int kGames = 5;
// Bounds the retries of one post, so a service that never recovers ends in an abandoned post and a
// failed test instead of a hang.
constexpr int kMaxAttempts = 200;

// Shared by every client thread and the test thread. The numbers are atomic and change without the
// mutex; the mutex is there only because the condition variable needs one to wait on.
struct Counts {
    std::atomic<int> acknowledged{0};
    std::atomic<int> errors{0};
    std::atomic<int> abandoned{0};
    std::mutex mutex;
    std::condition_variable progressed;
};

// One player's client: each post carries its own key and is sent again, with the same
// key, until it is acknowledged.
void playerClient(int port, int id, Counts& counts)
{
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    client.set_connection_timeout(2, 0);
    client.set_read_timeout(20, 0);
    // Seeded with the client's id, so each client sends the same scores in every run.
    std::mt19937 random(static_cast<unsigned>(id));
    for (int i = 0; i < kPostsPerClient; ++i) {
        httplib::Headers headers = credentials();
        // Client 7's fourth post has key "p7-3" and username "u7-3". The shared "7-3" lets the
        // database check later rebuild each key from its username. The headers are built outside
        // the attempt loop, which is what keeps the key the same across retries.
        headers.emplace("Idempotency-Key", "p" + std::to_string(id) + "-" + std::to_string(i));
        const std::string body = postBody("u" + std::to_string(id) + "-" + std::to_string(i),
                                          std::to_string(random() % 100000), "game" + std::to_string(i % kGames));
        bool stored = false;
        for (int attempt = 0; attempt < kMaxAttempts && !stored; ++attempt) {
            auto reply = client.Post("/api/post_score", headers, body, "application/json");
            // A reply that never arrived converts to false, so a broken connection and any status
            // but 200 are both retried. After either one the client can't tell whether the row was
            // stored; only the repeated key makes sending again harmless.
            stored = reply && reply->status == 200;
            if (!stored) ++counts.errors;
        }
        if (!stored) {
            ++counts.abandoned;
            continue;
        }
        ++counts.acknowledged;
        counts.progressed.notify_all();
    }
}

TEST(BalancerLoadTest, NothingAcknowledgedIsLostOrStoredTwiceWhileAnInstanceDiesAndTheDatabaseRestarts)
{
    const fs::path dir = testDirectory();
    // Declared before the cluster, the instances and nginx, so it is destroyed after them and the
    // directory is removed only once nothing runs in it.
    const DirectoryGuard removed{dir};
    harness::PostgresCluster cluster(dir / "pg");
    ASSERT_TRUE(cluster.running()) << cluster.error();
    std::vector<std::unique_ptr<harness::ServiceInstance>> instances;
    std::vector<int> ports;
    for (int i = 0; i < 3; ++i) {
        // The limit of 1000 rows is the board size that the checks at the end expect.
        instances.push_back(startService(cluster.address(), dir, "instance" + std::to_string(i),
                                         {"--db-connections", "8", "--max-rows", "1000", "--max-per-address", "0"}));
        ports.push_back(instances.back()->port());
    }
    harness::NginxBalancer nginx(QUIZ_NGINX_CONFIG, dir / "nginx", ports);
    ASSERT_TRUE(nginx.running()) << nginx.error();

    Counts counts;
    std::vector<std::thread> clients;
    // std::ref is needed because std::thread copies its arguments and Counts, with its atomics and
    // mutex, can't be copied.
    for (int id = 0; id < kClients; ++id) clients.emplace_back(playerClient, nginx.port(), id, std::ref(counts));
    auto waitForAcknowledged = [&](int count) {
        std::unique_lock<std::mutex> lock(counts.mutex);
        // An abandoned post also satisfies the wait, since the full count can then no longer be
        // reached. The result is false only when 60 seconds pass with neither condition met.
        return counts.progressed.wait_for(lock, std::chrono::seconds(60),
                                          [&] { return counts.acknowledged >= count || counts.abandoned > 0; });
    };
    const int total = kClients * kPostsPerClient;
    // With 20000 posts in total, the instance is killed after 5000 acknowledgements and the
    // database restarted after 10000, so both happen under load. These checks must stay EXPECT: an
    // ASSERT would return while the threads are still joinable, and destroying a joinable
    // std::thread ends the process.
    EXPECT_TRUE(waitForAcknowledged(total / 4));
    // Started again straight away while nginx keeps the port list it was given at the beginning;
    // the log check below requires posts served after this second start.
    instances[1]->kill();
    EXPECT_TRUE(instances[1]->start()) << instances[1]->error();
    EXPECT_TRUE(waitForAcknowledged(total / 2));
    EXPECT_TRUE(cluster.restart());
    // From here on no post is in flight, so the counters and the table can be compared exactly.
    for (std::thread& t : clients) t.join();

    const std::vector<std::string> rows = column(cluster.address(), "SELECT count(*) FROM scores");
    // Equal row and key counts mean no key was stored twice. The row count alone could hide one
    // lost post behind one duplicate.
    const std::vector<std::string> keys = column(cluster.address(), "SELECT count(DISTINCT idem_key) FROM scores");
    std::printf("through nginx: %d acknowledged, %s stored, %s distinct, %d errors seen by clients, %d abandoned\n",
                counts.acknowledged.load(), rows.at(0).c_str(), keys.at(0).c_str(), counts.errors.load(),
                counts.abandoned.load());
    ::testing::Test::RecordProperty("client_errors", std::to_string(counts.errors.load()));
    EXPECT_EQ(counts.acknowledged, total);
    EXPECT_EQ(counts.abandoned, 0);
    EXPECT_EQ(rows, std::vector<std::string>{std::to_string(total)});  // nothing lost
    EXPECT_EQ(keys, rows);                                               // nothing stored twice
    // Every post is there under its own key.
    EXPECT_EQ(column(cluster.address(),
                     "SELECT count(*) FROM scores WHERE idem_key = 'c:p' || split_part(username, 'u', 2)"),
              rows);
    // A killed instance and a restarted database cost each affected request a retry or
    // two, not a storm.
    EXPECT_LE(counts.errors, 2000);

    // The boards, through the balancer: best first, the same rows the database holds.
    httplib::Client reader("127.0.0.1", nginx.port());
    // Each client sends 200 / 5 = 40 posts to each game, so a game holds 100 * 40 = 4000 rows and
    // the board must be cut to its best 1000.
    for (int g = 0; g < kGames; ++g) {
        const std::string game = "game" + std::to_string(g);
        auto board = reader.Get("/api/list_score?gameCode=" + game, credentials());
        ASSERT_TRUE(board);
        ASSERT_EQ(board->status, 200);
        const nlohmann::json list = nlohmann::json::parse(board->body);
        ASSERT_EQ(list.size(), 1000u) << game;
        std::vector<std::string> names;
        for (size_t i = 0; i < list.size(); ++i) {
            // Only the order of scores is checked here; ties may stand side by side. The
            // comparison with the database below settles the order among equals.
            if (i > 0) EXPECT_GE(list[i - 1]["score"].get<long>(), list[i]["score"].get<long>()) << game << " " << i;
            names.push_back(list[i]["username"]);
        }
        // Equal scores are ordered by id, so of two equal posts the one with the lower id comes
        // first, and the cut at 1000 falls at a definite row.
        EXPECT_EQ(names, column(cluster.address(), "SELECT username FROM scores WHERE game_code = '" + game +
                                                       "' ORDER BY score DESC, id LIMIT 1000"));
    }
    // The killed instance came back and took its share again; each instance felt the
    // database restart and reconnected by itself.
    for (size_t i = 0; i < instances.size(); ++i) {
        // One log covers all runs of an instance, which is why the killed one must show two
        // starts.
        std::ifstream log(instances[i]->log());
        std::string line;
        int starts = 0, servedSinceStart = 0, lost = 0, back = 0;
        while (std::getline(log, line)) {
            if (line.find("\"message\":\"listening on") != std::string::npos) {
                ++starts;
                // Set back at each start, so the final value counts only posts served by the
                // latest run. For the killed instance, posts from before the kill can't pass for
                // proof that it came back.
                servedSinceStart = 0;
            }
            servedSinceStart += line.find("\"path\":\"/api/post_score\",\"status\":200") != std::string::npos;
            lost += line.find("connection lost, reconnecting") != std::string::npos;
            back += line.find("connection back") != std::string::npos;
        }
        EXPECT_EQ(starts, i == 1 ? 2 : 1) << i;
        EXPECT_GT(servedSinceStart, 0) << i;
        EXPECT_GT(lost, 0) << i;
        EXPECT_GT(back, 0) << i;
    }
    // Ends the instances here, before nginx and the cluster, which go when the test's scope ends.
    instances.clear();
}

}  // namespace

namespace {

using namespace testing_support;

// The shipped nginx configuration refuses what the service refuses, before it reaches an
// instance, and passes the rest with its request id.
TEST(BalancerTest, TheShippedConfigurationHoldsTheServicesBounds)
{
    const fs::path dir = testDirectory();
    const DirectoryGuard removed{dir};
    auto instance = startService("sqlite:" + (dir / "scores.db").string(), dir, "instance", {"--fixed-time", "99"});
    harness::NginxBalancer nginx(QUIZ_NGINX_CONFIG, dir / "nginx", {instance->port()});
    ASSERT_TRUE(nginx.running()) << nginx.error();
    // Raw header lines, each with its own line end, so they can be placed in the middle of a
    // hand-written request.
    const std::string auth = std::string("user: ") + harness::kUser + "\r\npass: " + harness::kPass + "\r\n";
    auto post = [&](const std::string& body) {
        return "POST /api/post_score HTTP/1.1\r\nHost: x\r\n" + auth +
               "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    };
    struct Case {
        const char* what;
        std::string request;
        int status;
    };
    // The limits are passed by a clear margin: 5000 bytes and 0x1400 = 5120 bytes against 4096,
    // and a 9000 byte header against 8192. The chunked case declares no length up front, so it can
    // be refused only by counting what arrives.
    const std::vector<Case> cases{
        {"a post", post(postBody("Ann", "5")), 200},
        {"a body over 4 KiB", post(postBody(std::string(5000, 'x'), "1")), 413},
        {"a chunked body over 4 KiB", "POST /api/post_score HTTP/1.1\r\nHost: x\r\n" + auth +
                                          "Transfer-Encoding: chunked\r\n\r\n1400\r\n" + std::string(0x1400, 'a') +
                                          "\r\n0\r\n\r\n",
         413},
        {"a header over 8 KiB", "GET /utc/now?format=%25s HTTP/1.1\r\nHost: x\r\nX-Big: " + std::string(9000, 'v') +
                                    "\r\n\r\n",
         400},
        {"the time", "GET /utc/now?format=%25s HTTP/1.1\r\nHost: x\r\n\r\n", 200},
        {"the health", "GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n", 200},
    };
    for (const Case& c : cases) {
        // A new connection for each case, so nothing left over from a refused request can reach
        // the next one.
        RawConnection raw(nginx.port());
        ASSERT_TRUE(raw.send(c.request)) << c.what;
        const std::string reply = raw.readReply(10000);
        EXPECT_EQ(RawConnection::status(reply), c.status) << c.what << "\n" << reply.substr(0, 200);
    }
    // Shows that neither oversized post left a row behind.
    EXPECT_EQ(column("sqlite:" + (dir / "scores.db").string(), "SELECT username FROM scores"),
              std::vector<std::string>{"Ann"});

    // Only the three requests within bounds reached the instance, each with a request id
    // of nginx's making (the client gave none).
    instance->stop();
    std::ifstream log(instance->log());
    std::string line;
    std::vector<nlohmann::json> served;
    // Lines that aren't JSON parse to a discarded value instead of throwing, and contains() is
    // false for those, so only request entries are collected.
    while (std::getline(log, line)) {
        const nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
        if (entry.contains("request")) served.push_back(entry);
    }
    // The post, the time and the health request; the three refused ones must have been answered by
    // nginx alone.
    ASSERT_EQ(served.size(), 3u);
    for (const nlohmann::json& entry : served) {
        EXPECT_EQ(entry["status"], 200) << entry.dump();
        // nginx's own request id is 16 random bytes written as 32 hexadecimal digits.
        EXPECT_EQ(entry["request"].get<std::string>().size(), 32u) << entry.dump();
    }
}

}  // namespace
