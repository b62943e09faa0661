/*
 * Keeps the scores in one SQLite table, through an insert and a select that open() prepares once
 * and later calls reuse. Both statements carry bindings and a position, so add() and best() hold
 * the mutex from the first bind to the reset. open() must have succeeded before either is called.
 */
#include "SqliteScoreStore.h"

#include "ServiceLog.h"

namespace {

// Version 1 had no retry key; version 2 adds it with a unique index (NULLs stay allowed,
// so rows of version 1 keep theirs empty).
constexpr const char* kTable =
    "CREATE TABLE IF NOT EXISTS scores ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " game_code TEXT NOT NULL,"
    " username TEXT NOT NULL,"
    " avatar_link TEXT NOT NULL,"
    " score INTEGER NOT NULL);";
// Run only once idem_key exists, since the unique index names it. The first index has the order of
// the select in open(), so the best rows are read without sorting.
constexpr const char* kIndexes =
    "CREATE INDEX IF NOT EXISTS scores_by_game ON scores (game_code, score DESC, id);"
    "CREATE UNIQUE INDEX IF NOT EXISTS scores_by_key ON scores (idem_key);"
    "PRAGMA user_version = 2;";

// A NULL column becomes an empty string. Taking the length from SQLite keeps text that contains a
// zero byte whole.
std::string columnText(sqlite3_stmt* statement, int column)
{
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

void bindText(sqlite3_stmt* statement, int index, const std::string& text)
{
    // SQLITE_TRANSIENT makes SQLite copy the text, so the string need not live until the step.
    // Parameters count from 1.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

bool hasColumn(sqlite3* db, const char* table, const std::string& column)
{
    sqlite3_stmt* info = nullptr;
    if (sqlite3_prepare_v2(db, (std::string("PRAGMA table_info(") + table + ")").c_str(), -1, &info, nullptr) !=
        SQLITE_OK) {
        return false;
    }
    bool found = false;
    while (!found && sqlite3_step(info) == SQLITE_ROW) found = columnText(info, 1) == column;
    sqlite3_finalize(info);
    return found;
}

}  // namespace

// Statements go first, because sqlite3_close refuses a connection that still has some. Null is
// accepted by these calls, so this also works after a failed open().
SqliteScoreStore::~SqliteScoreStore()
{
    sqlite3_finalize(insert_);
    sqlite3_finalize(select_);
    sqlite3_close(db_);
}

bool SqliteScoreStore::upgradeSchema()
{
    // The journal mode cannot change inside a transaction, so it is set before BEGIN. IMMEDIATE
    // takes the write lock at once: of two processes opening the same file, the second waits and
    // then finds the column already there.
    if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr) !=
            SQLITE_OK ||
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return false;
    }
    // A new file and one of version 1 take the same path: the table in its old shape, then the
    // added column, then the indexes. The column itself is looked for, not the version number.
    const bool ok = sqlite3_exec(db_, kTable, nullptr, nullptr, nullptr) == SQLITE_OK &&
                    (hasColumn(db_, "scores", "idem_key") ||
                     sqlite3_exec(db_, "ALTER TABLE scores ADD COLUMN idem_key TEXT", nullptr, nullptr, nullptr) ==
                         SQLITE_OK) &&
                    sqlite3_exec(db_, kIndexes, nullptr, nullptr, nullptr) == SQLITE_OK;
    // A ROLLBACK that works must still report failure, hence the final ok.
    return sqlite3_exec(db_, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
}

bool SqliteScoreStore::open(const std::string& path, std::string& error)
{
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails, which holds the message
        // and is closed by the destructor.
        error = db_ ? sqlite3_errmsg(db_) : "out of memory";
        return false;
    }
    // Set before the upgrade, so that its BEGIN waits up to 5 s for another process's lock.
    sqlite3_busy_timeout(db_, 5000);
    // The upgrade must come first: the insert does not prepare without idem_key and its unique
    // index.
    if (!upgradeSchema() ||
        sqlite3_prepare_v2(db_,
                           "INSERT INTO scores (game_code, username, avatar_link, score, idem_key)"
                           " VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (idem_key) DO NOTHING",
                           -1, &insert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_,
                           "SELECT username, avatar_link, score FROM scores WHERE game_code = ?1"
                           " ORDER BY score DESC, id ASC LIMIT ?2",
                           -1, &select_, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

bool SqliteScoreStore::add(const std::string& gameCode, const ScoreRow& row, const std::string& key)
{
    std::lock_guard<std::mutex> lock(mutex_);
    bindText(insert_, 1, gameCode);
    bindText(insert_, 2, row.username);
    bindText(insert_, 3, row.avatarLink);
    sqlite3_bind_int64(insert_, 4, row.score);
    bindText(insert_, 5, key);
    // A duplicate key inserts nothing but also ends in SQLITE_DONE, so it returns true.
    const bool ok = sqlite3_step(insert_) == SQLITE_DONE;
    if (!ok) ServiceLog::error(std::string("sqlite insert: ") + sqlite3_errmsg(db_));
    sqlite3_reset(insert_);
    sqlite3_clear_bindings(insert_);
    return ok;
}

bool SqliteScoreStore::best(const std::string& gameCode, int limit, std::vector<ScoreRow>& rows)
{
    std::lock_guard<std::mutex> lock(mutex_);
    bindText(select_, 1, gameCode);
    sqlite3_bind_int(select_, 2, limit);
    int status;
    while ((status = sqlite3_step(select_)) == SQLITE_ROW) {
        // Rows are appended, and those read before an error stay in the vector, so the result
        // counts only when true is returned.
        rows.push_back({columnText(select_, 0), columnText(select_, 1), sqlite3_column_int64(select_, 2)});
    }
    const bool ok = status == SQLITE_DONE;
    if (!ok) ServiceLog::error(std::string("sqlite select: ") + sqlite3_errmsg(db_));
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return ok;
}

bool SqliteScoreStore::reachable()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Reading sqlite_master makes SQLite go to the database, which a bare SELECT 1 would not.
    return sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
}
