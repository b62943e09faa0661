/*
 * Runs the score statements on PostgreSQL through a pool of libpq connections. open() makes the
 * schema on the first connection, then prepares both statements on each one and fills the free
 * list; it must succeed before the other calls, which would otherwise wait for a connection.
 * add(), best() and reachable() hand withConnection() a statement to run and a reader for its
 * result. That loop takes a connection out, has ready() repair it, decides from the SQLSTATE
 * whether to try again, and puts it back. The mutex guards only the free list, since a connection
 * taken out belongs to one thread.
 */
#include "PostgresScoreStore.h"

#include <cstdlib>
#include <cstring>
#include <thread>

#include "ServiceLog.h"

namespace {

// Instances that start together take turns through the advisory lock; the statements are
// all "if not exists", so the schema of any earlier version is brought up to this one.
constexpr const char* kSchema =
    "BEGIN;"
    "SELECT pg_advisory_xact_lock(7310441);"
    "CREATE TABLE IF NOT EXISTS scores ("
    " id BIGSERIAL PRIMARY KEY,"
    " game_code TEXT NOT NULL,"
    " username TEXT NOT NULL,"
    " avatar_link TEXT NOT NULL,"
    " score BIGINT NOT NULL);"
    "ALTER TABLE scores ADD COLUMN IF NOT EXISTS idem_key TEXT;"
    "CREATE INDEX IF NOT EXISTS scores_by_game ON scores (game_code, score DESC, id);"
    "CREATE UNIQUE INDEX IF NOT EXISTS scores_by_key ON scores (idem_key);"
    "COMMIT;";
// A repeated key inserts nothing yet still ends as PGRES_COMMAND_OK, so a retry after a lost
// answer reports success without a second row.
constexpr const char* kInsert =
    "INSERT INTO scores (game_code, username, avatar_link, score, idem_key) VALUES ($1, $2, $3, $4, $5)"
    " ON CONFLICT (idem_key) DO NOTHING";
// Equal scores list the lower id first: two rows of 500 with ids 7 and 9 come back as 7, 9. The
// order matches the scores_by_game index.
constexpr const char* kSelect =
    "SELECT username, avatar_link, score FROM scores WHERE game_code = $1 ORDER BY score DESC, id ASC LIMIT $2";

// Replaces libpq's default of printing notices to stderr, which each "if not exists" that finds
// its object would trigger.
void quiet(void*, const char*) {}

std::string message(PGconn* conn)
{
    std::string text = conn ? PQerrorMessage(conn) : "out of memory";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

// A failure that a fresh connection or a second run may not meet: the connection broke,
// the server is shutting down or starting, or the transaction lost a race.
bool retryable(PGconn* conn, PGresult* result)
{
    // PQstatus gives CONNECTION_BAD for a null connection, so a failed allocation is retried too.
    if (PQstatus(conn) != CONNECTION_OK) return true;
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    // Compares only the prefix: 40001 (serialization failure) and 40P01 (deadlock) match "40",
    // while 23502 (a null in a NOT NULL column) matches none and ends the call.
    return state && (std::strncmp(state, "08", 2) == 0 || std::strncmp(state, "57P", 3) == 0 ||
                     std::strncmp(state, "40", 2) == 0);
}

bool succeeded(PGresult* result)
{
    // A null result reads as PGRES_FATAL_ERROR, so it counts as a failure.
    const ExecStatusType status = PQresultStatus(result);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

PGconn* connect(const std::string& address)
{
    const char* keys[] = {"dbname", "connect_timeout", "application_name", "keepalives_idle", nullptr};
    const char* values[] = {address.c_str(), "3", "score-service", "30", nullptr};
    // The final 1 makes libpq expand the URI given as dbname; keys listed after it override the
    // same settings in the URI.
    PGconn* conn = PQconnectdbParams(keys, values, 1);
    if (conn) PQsetNoticeProcessor(conn, quiet, nullptr);
    return conn;
}

}  // namespace

PostgresScoreStore::~PostgresScoreStore()
{
    for (Connection& c : connections_) PQfinish(c.conn);
}

bool PostgresScoreStore::open(const std::string& address, int connections, std::string& error)
{
    address_ = address;
    // Sized once, because free_ keeps pointers into this vector and a reallocation would leave
    // them dangling.
    connections_.resize(static_cast<size_t>(connections < 1 ? 1 : connections));
    // The schema first: the statements each connection prepares name its table.
    Connection& first = connections_.front();
    first.conn = connect(address_);
    if (PQstatus(first.conn) != CONNECTION_OK) {
        error = message(first.conn);
        return false;
    }
    PGresult* result = PQexec(first.conn, kSchema);
    const bool made = succeeded(result);
    PQclear(result);
    if (!made) {
        error = "cannot make the schema: " + message(first.conn);
        return false;
    }
    for (Connection& c : connections_) {
        if (!ready(c)) {
            error = message(c.conn);
            return false;
        }
        free_.push_back(&c);
    }
    return true;
}

bool PostgresScoreStore::ready(Connection& c)
{
    if (!c.conn) {
        c.conn = connect(address_);
    } else if (PQstatus(c.conn) != CONNECTION_OK) {
        PQreset(c.conn);
        // Prepared statements live in the server session, so a reset connection has lost them.
        c.prepared = false;
    }
    if (PQstatus(c.conn) != CONNECTION_OK) return false;
    if (c.prepared) return true;
    PGresult* insert = PQprepare(c.conn, "insert_score", kInsert, 5, nullptr);
    PGresult* select = PQprepare(c.conn, "best_scores", kSelect, 2, nullptr);
    c.prepared = succeeded(insert) && succeeded(select);
    PQclear(insert);
    PQclear(select);
    return c.prepared;
}

PostgresScoreStore::Connection* PostgresScoreStore::checkOut()
{
    std::unique_lock<std::mutex> lock(mutex_);
    available_.wait(lock, [this] { return !free_.empty(); });
    Connection* c = free_.back();
    free_.pop_back();
    return c;
}

void PostgresScoreStore::checkIn(Connection* connection)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        free_.push_back(connection);
    }
    available_.notify_one();
}

bool PostgresScoreStore::withConnection(std::chrono::milliseconds window,
                                        const std::function<PGresult*(PGconn*)>& work,
                                        const std::function<bool(PGresult*)>& read)
{
    // Taken before checkOut(), so time spent waiting for a free connection uses up the window; one
    // attempt is still made.
    const auto deadline = std::chrono::steady_clock::now() + window;
    Connection* c = checkOut();
    bool ok = false;
    bool logged = false;
    for (;;) {
        if (ready(*c)) {
            PGresult* result = work(c->conn);
            if (succeeded(result)) {
                // The result is freed right after, so `read` must copy what it wants to keep.
                ok = read(result);
                PQclear(result);
                break;
            }
            const bool again = retryable(c->conn, result);
            if (!again) ServiceLog::error("postgresql: " + message(c->conn));
            PQclear(result);
            if (!again) break;
            c->prepared = false;
            // After a lost race the session is still up and holds the statement names; preparing
            // them again there would fail, so it is replaced by a new one.
            if (PQstatus(c->conn) == CONNECTION_OK) PQreset(c->conn);
        }
        if (!logged) {
            ServiceLog::error("postgresql connection lost, reconnecting: " + message(c->conn));
            logged = true;
        }
        // Checked only between attempts, so a slow one can overrun the window.
        if (std::chrono::steady_clock::now() >= deadline) break;
        // A server that restarts refuses at once; trying again at a bounded pace keeps a
        // down database from costing a spinning thread per waiting request.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (logged && ok) ServiceLog::info("postgresql connection back");
    checkIn(c);
    return ok;
}

bool PostgresScoreStore::add(const std::string& gameCode, const ScoreRow& row, const std::string& key)
{
    const std::string score = std::to_string(row.score);
    const char* values[] = {gameCode.c_str(), row.username.c_str(), row.avatarLink.c_str(), score.c_str(),
                            key.c_str()};
    return withConnection(
        retryWindow_,
        [&](PGconn* conn) { return PQexecPrepared(conn, "insert_score", 5, values, nullptr, nullptr, 0); },
        [](PGresult*) { return true; });
}

bool PostgresScoreStore::best(const std::string& gameCode, int limit, std::vector<ScoreRow>& rows)
{
    const std::string count = std::to_string(limit);
    const char* values[] = {gameCode.c_str(), count.c_str()};
    return withConnection(
        retryWindow_,
        [&](PGconn* conn) { return PQexecPrepared(conn, "best_scores", 2, values, nullptr, nullptr, 0); },
        [&](PGresult* result) {
            // Reached only on success: a failed call leaves the caller's rows as they were.
            rows.clear();
            for (int i = 0; i < PQntuples(result); ++i) {
                rows.push_back({PQgetvalue(result, i, 0), PQgetvalue(result, i, 1),
                                std::strtoll(PQgetvalue(result, i, 2), nullptr, 10)});
            }
            return true;
        });
}

bool PostgresScoreStore::reachable()
{
    // A zero window means a single attempt with no sleep, though that attempt may itself
    // reconnect.
    return withConnection(
        std::chrono::milliseconds(0), [](PGconn* conn) { return PQexec(conn, "SELECT 1"); },
        [](PGresult*) { return true; });
}
