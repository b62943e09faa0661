// score-service-bench: the score service loaded from 127.0.0.1 by one client program, in
// three set-ups side by side (SQLite, one instance; PostgreSQL, one instance; PostgreSQL,
// three instances behind the shipped nginx), beside the floor of each database alone (the
// same autocommitted inserts through SQLite's library and through libpq on one
// connection), then the board's read cost as one game grows to 10^4, 10^5, 10^6 rows.
//
//   score-service-bench [--seconds 3] [--clients 16]
#include <libpq-fe.h>
#include <netinet/tcp.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "harness/NginxBalancer.h"
#include "harness/PostgresCluster.h"
#include "harness/ServiceInstance.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Clock is steady_clock, so the differences passed here do not jump when the system time is set;
// fractions of a millisecond are kept.
double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// A kept-alive HTTP/1.1 connection sending whole requests and reading replies with a
// Content-Length: the least a client can do, so the figures are the service's.
class Connection {
public:
    // A failed connect throws nothing: fd_ stays at -1 and every later exchange() returns 0, which
    // load() counts as a failed request before it tries a new connection.
    explicit Connection(int port)
    {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int one = 1;
        // A small request goes out at once, not held back by the kernel until earlier data is
        // acknowledged, a wait that would show up as service latency.
        setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        if (connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            close(fd_);
            // Without this the destructor would close the same number again, and by then another
            // client thread may have been given that descriptor.
            fd_ = -1;
        }
    }
    ~Connection()
    {
        if (fd_ >= 0) close(fd_);
    }
    // The reply's status, or 0 when the connection failed.
    int exchange(const std::string& request)
    {
        // The socket is blocking, so the request goes out in one send and a short count is treated
        // as a failure. MSG_NOSIGNAL turns a write to a closed peer into an error return;
        // otherwise SIGPIPE would end the whole benchmark.
        if (fd_ < 0 ||
            send(fd_, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size())) {
            return 0;
        }
        // One request is outstanding at a time, so whatever the last reply left in the buffer is
        // dropped and parsing starts at offset 0.
        reply_.clear();
        for (;;) {
            // A reply may arrive in several pieces, so the buffer is searched again after each
            // recv until the headers and the whole body are in.
            const size_t end = reply_.find("\r\n\r\n");
            if (end != std::string::npos) {
                const size_t at = reply_.find("Content-Length: ");
                // 16 is the length of "Content-Length: ". The match is case-sensitive, and a reply
                // without the header is taken to have no body.
                const size_t length = at == std::string::npos ? 0 : std::strtoul(reply_.c_str() + at + 16, nullptr, 10);
                // The 4 is the blank line's "\r\n\r\n". With the headers ending at 120 and a
                // length of 50, the reply is complete at 174 bytes.
                if (reply_.size() >= end + 4 + length) {
                    // Only a match inside the headers counts; when the text is absent, find
                    // returns npos, which is never below end.
                    closing_ = reply_.find("Connection: close") < end;
                    // "HTTP/1.1 " takes 9 characters, so the status digits start at offset 9 and
                    // atoi stops at the space after them.
                    return std::atoi(reply_.c_str() + 9);
                }
            }
            char buffer[16384];
            const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0) return 0;
            reply_.append(buffer, static_cast<size_t>(n));
        }
    }

    // The server said it closes the connection after this reply.
    bool closing() const { return closing_; }

private:
    // -1 means no connection; otherwise this object owns the descriptor.
    int fd_ = -1;
    // Set only when a whole reply was read, so it has a meaning only after exchange() returned a
    // status other than 0.
    bool closing_ = false;
    std::string reply_;
};

// Each header line carries its own line end, so the result can be spliced between other headers;
// the caller adds the blank line that ends them.
std::string auth() { return std::string("user: ") + harness::kUser + "\r\npass: " + harness::kPass + "\r\n"; }

// The key also goes into the username. Key and game are put into the JSON unescaped, so they must
// hold no quotes, backslashes or control characters. A key has to be new for each post that is
// meant to insert a row.
std::string postRequest(const std::string& key, int score, const std::string& game)
{
    const std::string body = "{\"avatarLink\":\"\",\"gameCode\":\"" + game + "\",\"score\":\"" + std::to_string(score) +
                             "\",\"username\":\"player " + key + "\"}";
    return "POST /api/post_score HTTP/1.1\r\nHost: bench\r\n" + auth() + "Idempotency-Key: " + key +
           "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string boardRequest(const std::string& game)
{
    return "GET /api/list_score?gameCode=" + game + " HTTP/1.1\r\nHost: bench\r\n" + auth() + "\r\n";
}

// Latencies are in milliseconds. Failed requests are counted in `failed` alone and enter neither
// the rate nor the percentiles.
struct Figures {
    double perSecond = 0;
    double p50 = 0;
    double p99 = 0;
    long failed = 0;
};

// Sorts the caller's vector in place and takes the element at index p * size, rounded down. For
// 150 values and p = 0.99 that is 148.5, so index 148, the second largest. The min keeps p = 1
// inside the vector.
double percentile(std::vector<double>& values, double p)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())))];
}

// `clients` threads, each on its own connection, for `seconds`; `make(client, n)` the
// n-th request of a client.
template <class Make>
Figures load(int port, int clients, double seconds, Make make)
{
    // Each thread appends only to its own inner vector, so no lock is needed; the outer one gets
    // its full size before the first thread starts and is not resized after that.
    std::vector<std::vector<double>> latencies(static_cast<size_t>(clients));
    std::atomic<long> failed{0};
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::vector<std::thread> threads;
    const auto start = Clock::now();
    for (int c = 0; c < clients; ++c) {
        // The client number is captured by value because the loop changes c while threads run. The
        // rest is captured by reference, which holds because load() joins every thread before
        // returning. `make` is called from several threads at once, so it must not change shared
        // state.
        threads.emplace_back([&, c] {
            auto connection = std::make_unique<Connection>(port);
            // The deadline is checked between requests only: one in flight when it passes is still
            // finished and counted.
            for (long n = 0; Clock::now() < end; ++n) {
                // Built before the clock is read, so composing the request is not part of its
                // latency.
                const std::string request = make(c, n);
                const auto sent = Clock::now();
                if (connection->exchange(request) != 200) {
                    ++failed;
                    // After a failure the stream may hold half a reply, so the connection is
                    // replaced. The `continue` still advances n, so the failed request's number,
                    // and with it its key, is not used again.
                    connection = std::make_unique<Connection>(port);
                    continue;
                }
                latencies[static_cast<size_t>(c)].push_back(ms(Clock::now() - sent));
                // Reconnecting here keeps the next request from failing on a closed socket. The
                // time it takes is outside the latency samples but inside the elapsed time behind
                // the rate.
                if (connection->closing()) connection = std::make_unique<Connection>(port);
            }
        });
    }
    for (std::thread& t : threads) t.join();
    // Measured after the joins, so requests that ran past the deadline are divided by the time
    // they really took.
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<double> all;
    for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    Figures f;
    f.perSecond = static_cast<double>(all.size()) / elapsed;
    f.p50 = percentile(all, 0.50);
    f.p99 = percentile(all, 0.99);
    f.failed = failed;
    return f;
}

// synchronous=FULL makes each commit in WAL mode sync the log, which is the cost the floor is
// meant to show. The unique index on idem_key is also what ON CONFLICT (idem_key) needs: without
// it the insert would not prepare.
constexpr const char* kSqliteSchema =
    "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
    "CREATE TABLE scores (id INTEGER PRIMARY KEY AUTOINCREMENT, game_code TEXT NOT NULL, username TEXT NOT NULL,"
    " avatar_link TEXT NOT NULL, score INTEGER NOT NULL, idem_key TEXT);"
    "CREATE INDEX scores_by_game ON scores (game_code, score DESC, id);"
    "CREATE UNIQUE INDEX scores_by_key ON scores (idem_key);";

// The same inserts as the service's, autocommitted, one connection: inserts per second.
double sqliteFloor(const std::string& path, double seconds)
{
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    // The path must name a new database: the schema has no IF NOT EXISTS, and sqlite3_exec stops
    // at the first statement that fails.
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, kSqliteSchema, nullptr, nullptr, nullptr);
    // Prepared once and before the clock starts, so the rate covers binding, stepping and
    // committing but not parsing the SQL.
    sqlite3_prepare_v2(
        db,
        "INSERT INTO scores (game_code, username, avatar_link, score, idem_key) VALUES (?1, ?2, ?3, ?4, ?5)"
        " ON CONFLICT (idem_key) DO NOTHING",
        -1, &insert, nullptr);
    const auto start = Clock::now();
    long n = 0;
    // No transaction is opened, so each step commits by itself. Every n gives a new key, so the
    // conflict clause is never taken.
    for (; ms(Clock::now() - start) < seconds * 1000; ++n) {
        const std::string key = "c:floor-" + std::to_string(n);
        const std::string name = "player " + key;
        sqlite3_bind_text(insert, 1, "floor", -1, SQLITE_STATIC);
        // SQLITE_TRANSIENT makes SQLite copy the text, since the string dies at the end of the
        // iteration while the binding stays; the literals can be bound as SQLITE_STATIC.
        sqlite3_bind_text(insert, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, "", -1, SQLITE_STATIC);
        sqlite3_bind_int64(insert, 4, n % 100000);
        sqlite3_bind_text(insert, 5, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(insert) != SQLITE_DONE) std::fprintf(stderr, "sqlite floor: %s\n", sqlite3_errmsg(db));
        // A statement that has been stepped must be reset before it can be bound again; the next
        // iteration replaces all five values.
        sqlite3_reset(insert);
    }
    const double rate = static_cast<double>(n) / std::chrono::duration<double>(Clock::now() - start).count();
    // The statement goes first, because sqlite3_close refuses to close a connection that still has
    // unfinalized statements.
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return rate;
}

// The counterpart of sqliteFloor: same columns, indexes and keys, with a round trip to the server
// for each insert.
double postgresFloor(const std::string& address, double seconds)
{
    PGconn* conn = PQconnectdb(address.c_str());
    PQclear(PQexec(conn,
                   "CREATE TABLE IF NOT EXISTS floor_scores (id BIGSERIAL PRIMARY KEY, game_code TEXT NOT NULL,"
                   " username TEXT NOT NULL, avatar_link TEXT NOT NULL, score BIGINT NOT NULL, idem_key TEXT);"
                   "CREATE INDEX ON floor_scores (game_code, score DESC, id);"
                   "CREATE UNIQUE INDEX ON floor_scores (idem_key);"));
    // "floor" here names the prepared statement. No parameter types are given, so the server
    // infers them from the columns, and the score can be sent as text for a BIGINT.
    PQclear(PQprepare(conn, "floor",
                      "INSERT INTO floor_scores (game_code, username, avatar_link, score, idem_key)"
                      " VALUES ($1, $2, $3, $4, $5) ON CONFLICT (idem_key) DO NOTHING",
                      5, nullptr));
    const auto start = Clock::now();
    long n = 0;
    for (; ms(Clock::now() - start) < seconds * 1000; ++n) {
        const std::string key = "c:floor-" + std::to_string(n);
        const std::string name = "player " + key;
        const std::string score = std::to_string(n % 100000);
        const char* values[] = {"floor", name.c_str(), "", score.c_str(), key.c_str()};
        // With null lengths and formats the values are read as null-terminated text. The call
        // returns when the insert is done, so the pointers need to live no longer than this
        // iteration.
        PGresult* r = PQexecPrepared(conn, "floor", 5, values, nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_COMMAND_OK) std::fprintf(stderr, "postgresql floor: %s", PQerrorMessage(conn));
        PQclear(r);
    }
    const double rate = static_cast<double>(n) / std::chrono::duration<double>(Clock::now() - start).count();
    PQfinish(conn);
    return rate;
}

// The median latency of a post on an otherwise idle service (one client, one at a time).
Figures idlePost(int port, const std::string& tag)
{
    // The tag keeps keys apart between set-ups: the two PostgreSQL ones share a database, where a
    // repeated key would be a duplicate and not a new row.
    return load(port, 1, 1.0, [&](int, long n) { return postRequest(tag + "idle-" + std::to_string(n), 5, "idle"); });
}

void printRow(const char* setup, const Figures& posts, const Figures& idle, const Figures& board, double floor)
{
    // The ratio is the service's posts per second over the bare database's: 1500 posts/s against a
    // floor of 3000 gives 0.50. The failures of all three loads are added up in the last column.
    std::printf("%-38s %9.0f %8.2f %8.2f %9.3f %9.2f %9.2f %9.0f %6.2f %6ld\n", setup, posts.perSecond, posts.p50,
                posts.p99, idle.p50, board.p50, board.p99, floor, floor > 0 ? posts.perSecond / floor : 0.0,
                posts.failed + board.failed + idle.failed);
}

// Grows game "big" to `rows` straight in the database (one transaction), then measures
// the board (50 rows) through the instance on `port`, one client.
Figures boardAt(const std::string& database, long from, long rows, int port)
{
    // Rows from..rows-1 are added, so `from` must be the count already there: 10000 and 100000 add
    // 90000 rows. The score formula spreads neighbouring rows over the ranking (i = 126 gives
    // 997794, i = 127 gives 5710) and repeats no score below a million rows. PostgreSQL also gets
    // an ANALYZE, so that the board query is planned with the new size in view.
    const std::string fill =
        database.rfind("sqlite:", 0) == 0
            ? "BEGIN; WITH RECURSIVE n(i) AS (SELECT " + std::to_string(from) +
                  " UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(rows - 1) +
                  ") INSERT INTO scores (game_code, username, avatar_link, score, idem_key)"
                  " SELECT 'big', 'p' || i, '', (i * 7919) % 1000003, 'c:big-' || i FROM n; COMMIT;"
            : "INSERT INTO scores (game_code, username, avatar_link, score, idem_key) SELECT 'big', 'p' || i, '',"
              " (i * 7919) % 1000003, 'c:big-' || i FROM generate_series(" +
                  std::to_string(from) + ", " + std::to_string(rows - 1) + ") AS i; ANALYZE scores;";
    if (database.rfind("sqlite:", 0) == 0) {
        sqlite3* db = nullptr;
        // Drops the 7 characters of "sqlite:" to leave the file path.
        sqlite3_open(database.substr(7).c_str(), &db);
        // The service has the same file open, so the fill waits up to 10 seconds for a lock where
        // it would otherwise fail at once.
        sqlite3_busy_timeout(db, 10000);
        sqlite3_exec(db, fill.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
    } else {
        PGconn* conn = PQconnectdb(database.c_str());
        PQclear(PQexec(conn, fill.c_str()));
        PQfinish(conn);
    }
    return load(port, 1, 1.0, [](int, long) { return boardRequest("big"); });
}

// Declared ahead so that main can call it; the unnamed namespace reopened below is the same one,
// so the definition matches.
int run(const fs::path& dir, double seconds, int clients);

}  // namespace

int main(int argc, char** argv)
{
    double seconds = 3;
    int clients = 16;
    // Arguments are read as name and value pairs; an unknown pair is skipped, and a last name
    // without a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);
        if (std::strcmp(argv[i], "--clients") == 0) clients = std::atoi(argv[i + 1]);
    }
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char made[] = "/tmp/score-bench-XXXXXX";
    if (!mkdtemp(made)) return 1;
    fs::permissions(made, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);  // the cluster's user goes through
    const int status = run(made, seconds, clients);
    // run() has returned, so its cluster, service and nginx objects are destroyed before the
    // directory holding their files goes.
    fs::remove_all(made);
    return status;
}

namespace {

int run(const fs::path& dir, double seconds, int clients)
{
    // Declared first and so destroyed last, after nginx and the services that use its database.
    harness::PostgresCluster cluster(dir / "pg");
    if (!cluster.running()) {
        std::fprintf(stderr, "%s\n", cluster.error().c_str());
        return 1;
    }
    PGconn* admin = PQconnectdb(cluster.address().c_str());
    // PostgreSQL does not allow CREATE DATABASE inside a transaction block, so it is sent alone.
    // The floor's table then lives apart from the one the services use.
    PQclear(PQexec(admin, "CREATE DATABASE floor"));
    PQfinish(admin);

    const std::string sqlite = "sqlite:" + (dir / "scores.db").string();
    // Every instance gets the same options, so the set-ups differ in database and number of
    // instances only.
    const std::vector<std::string> common{"--max-per-address", "0", "--db-connections", "8"};
    harness::ServiceInstance sqliteService(SCORE_SERVICE_BINARY, sqlite, common, (dir / "sqlite.log").string());
    harness::ServiceInstance pgService(SCORE_SERVICE_BINARY, cluster.address(), common, (dir / "pg.log").string());
    std::vector<std::unique_ptr<harness::ServiceInstance>> three;
    std::vector<int> ports;
    // Starting stops at the first failure: && skips the second service, and the loop condition
    // skips the rest of the three.
    bool started = sqliteService.start() && pgService.start();
    for (int i = 0; i < 3 && started; ++i) {
        three.push_back(std::make_unique<harness::ServiceInstance>(
            SCORE_SERVICE_BINARY, cluster.address(), common, (dir / ("three" + std::to_string(i) + ".log")).string()));
        started = three.back()->start();
        ports.push_back(three.back()->port());
    }
    if (!started) {
        std::fprintf(stderr, "a service did not start, see %s\n", dir.c_str());
        return 1;
    }
    harness::NginxBalancer nginx(SCORE_NGINX_CONFIG, dir / "nginx", ports, 4);
    if (!nginx.running()) {
        std::fprintf(stderr, "%s\n", nginx.error().c_str());
        return 1;
    }

    // Both floors are taken before any load is sent to the services, so the inserts do not compete
    // with posts.
    const double sqliteFloorRate = sqliteFloor((dir / "floor.db").string(), seconds);
    const double pgFloorRate = postgresFloor(cluster.address("floor"), seconds);

    std::printf("%d clients, %.1f s per figure; latencies in ms\n", clients, seconds);
    std::printf("%-38s %9s %8s %8s %9s %9s %9s %9s %6s %6s\n", "set-up", "posts/s", "p50", "p99", "idle p50",
                "board p50", "board p99", "db floor", "ratio", "failed");
    struct Setup {
        const char* name;
        int port;
        double floor;
    };
    // Both PostgreSQL rows are compared with one floor because they use the same cluster.
    const Setup setups[] = {{"SQLite, one instance", sqliteService.port(), sqliteFloorRate},
                            {"PostgreSQL, one instance", pgService.port(), pgFloorRate},
                            {"PostgreSQL, three instances, nginx", nginx.port(), pgFloorRate}};
    int round = 0;
    for (const Setup& s : setups) {
        const std::string tag = "r" + std::to_string(round++) + "-";
        // The order matters: the idle posts run before the heavy load, and the board is read last,
        // when the posts have filled the games it lists.
        const Figures idle = idlePost(s.port, tag);
        const Figures posts = load(s.port, clients, seconds, [&](int c, long n) {
            // Round 1, client 3, request 17 has the key "r1-3-17". Clients are spread over four
            // games, bench0 to bench3. The multiplier scatters the scores: n = 13 and c = 2 give
            // 102949 % 100000 = 2949.
            return postRequest(tag + std::to_string(c) + "-" + std::to_string(n),
                               static_cast<int>((n * 7919 + c) % 100000), "bench" + std::to_string(c % 4));
        });
        const Figures board =
            load(s.port, clients, seconds, [](int c, long) { return boardRequest("bench" + std::to_string(c % 4)); });
        printRow(s.name, posts, idle, board, s.floor);
    }
    // Where the time goes: the server alone (no database), on one connection, direct and
    // through nginx.
    auto timeRoute = [](int, long) { return std::string("GET /utc/now?format=%25s HTTP/1.1\r\nHost: bench\r\n\r\n"); };
    // The same request on one connection both ways, so the difference between the two medians is
    // what the hop through nginx adds.
    const Figures direct = load(pgService.port(), 1, 1.0, timeRoute);
    const Figures balanced = load(nginx.port(), 1, 1.0, timeRoute);
    std::printf("server alone (GET /utc/now, one connection): %.0f/s, p50 %.3f ms; through nginx %.0f/s, p50 %.3f ms\n",
                direct.perSecond, direct.p50, balanced.perSecond, balanced.p50);
    // 1000 divided by inserts per second gives milliseconds for each: 2000/s is 0.5 ms.
    std::printf(
        "database floors (autocommitted inserts, one connection): SQLite %.0f/s (%.3f ms each), "
        "PostgreSQL %.0f/s (%.3f ms each)\n",
        sqliteFloorRate, 1000 / sqliteFloorRate, pgFloorRate, 1000 / pgFloorRate);

    std::printf("board of one game (50 rows) as it grows, one client:\n");
    // Rows already in game "big". Both databases grow in step, so one counter serves them, and
    // each round inserts only the difference: 10000, then 90000, then 900000.
    long had = 0;
    for (long rows : {10000L, 100000L, 1000000L}) {
        const Figures lite = boardAt(sqlite, had, rows, sqliteService.port());
        const Figures pg = boardAt(cluster.address(), had, rows, pgService.port());
        had = rows;
        std::printf("  %8ld rows: SQLite p50 %.3f ms p99 %.3f ms; PostgreSQL p50 %.3f ms p99 %.3f ms\n", rows, lite.p50,
                    lite.p99, pg.p50, pg.p99);
    }
    return 0;
}

}  // namespace
