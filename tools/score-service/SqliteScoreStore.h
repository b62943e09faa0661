// SqliteScoreStore: the embedded engine, one SQLite file (write-ahead log, full sync, so an
// acknowledged score survives a kill). One connection behind a mutex.
#pragma once

#include <sqlite3.h>

#include <mutex>

#include "ScoreStore.h"

class SqliteScoreStore : public ScoreStore {
public:
    SqliteScoreStore() = default;
    ~SqliteScoreStore() override;
    SqliteScoreStore(const SqliteScoreStore&) = delete;
    SqliteScoreStore& operator=(const SqliteScoreStore&) = delete;

    // Opens (making it when missing) the file and upgrades its table; false with `error` set.
    bool open(const std::string& path, std::string& error);

    bool add(const std::string& gameCode, const ScoreRow& row, const std::string& key) override;
    bool best(const std::string& gameCode, int limit, std::vector<ScoreRow>& rows) override;
    bool reachable() override;
    int concurrency() const override { return 1; }

private:
    bool upgradeSchema();

    std::mutex mutex_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
};
