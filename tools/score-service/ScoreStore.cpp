/*
 * Keeps score rows in an SQLite database. open() must succeed first: it creates the table and
 * prepares one insert and one select statement, which add() and best() then reuse for every call.
 * Both methods hold the same mutex while they bind, step and reset, since a statement carries its
 * bindings and position between calls.
 */
#include "ScoreStore.h"

namespace {

// Run at every open, so both statements must leave existing data alone. The index has the order of
// the select, so the best rows can be read without a sort.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS scores ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " game_code TEXT NOT NULL,"
    " username TEXT NOT NULL,"
    " avatar_link TEXT NOT NULL,"
    " score INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS scores_by_game ON scores (game_code, score DESC, id);";

std::string columnText(sqlite3_stmt* statement, int column)
{
    // The text is fetched before its byte count, as that call may convert the value; NULL becomes
    // an empty string.
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

void bindText(sqlite3_stmt* statement, int index, const std::string& text)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string need not outlive the call.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

ScoreStore::~ScoreStore()
{
    // Statements go before the connection, because sqlite3_close refuses while any are left.
    sqlite3_finalize(insert_);
    sqlite3_finalize(select_);
    sqlite3_close(db_);
}

bool ScoreStore::open(const std::string& path, std::string& error)
{
    // The order matters: the statements can be prepared only once the table exists. The chain
    // stops at the first failure, so the message describes that step.
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
        sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_,
                           "INSERT INTO scores (game_code, username, avatar_link, score) VALUES (?1, ?2, ?3, ?4)",
                           -1, &insert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_,
                           "SELECT username, avatar_link, score FROM scores WHERE game_code = ?1"
                           " ORDER BY score DESC, id ASC LIMIT ?2",
                           -1, &select_, nullptr) != SQLITE_OK) {
        error = db_ ? sqlite3_errmsg(db_) : "out of memory";
        return false;
    }
    // Waits up to two seconds for another connection's lock before a call fails as busy.
    sqlite3_busy_timeout(db_, 2000);
    return true;
}

bool ScoreStore::add(const std::string& gameCode, const ScoreRow& row)
{
    std::lock_guard<std::mutex> lock(mutex_);
    bindText(insert_, 1, gameCode);
    bindText(insert_, 2, row.username);
    bindText(insert_, 3, row.avatarLink);
    sqlite3_bind_int64(insert_, 4, row.score);
    const bool ok = sqlite3_step(insert_) == SQLITE_DONE;
    // Without the reset the next add() could not bind new values.
    sqlite3_reset(insert_);
    sqlite3_clear_bindings(insert_);
    return ok;
}

std::vector<ScoreRow> ScoreStore::best(const std::string& gameCode, int limit, bool& ok)
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<ScoreRow> rows;
    bindText(select_, 1, gameCode);
    sqlite3_bind_int(select_, 2, limit);
    int status;
    while ((status = sqlite3_step(select_)) == SQLITE_ROW) {
        rows.push_back({columnText(select_, 0), columnText(select_, 1), sqlite3_column_int64(select_, 2)});
    }
    // Any other ending is an error, and the rows read so far may then be incomplete.
    ok = status == SQLITE_DONE;
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return rows;
}
