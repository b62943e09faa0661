// ScoreStore: the service's scores in one SQLite file. Every statement is prepared once
// and every value bound, never pasted into SQL. Safe to call from several threads (one
// connection behind a mutex).
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

struct ScoreRow {
    std::string username;
    std::string avatarLink;
    std::int64_t score = 0;
};

class ScoreStore {
public:
    ScoreStore() = default;
    ~ScoreStore();
    ScoreStore(const ScoreStore&) = delete;
    ScoreStore& operator=(const ScoreStore&) = delete;

    // Opens (making it when missing) the file and its table; false with `error` set.
    bool open(const std::string& path, std::string& error);

    bool add(const std::string& gameCode, const ScoreRow& row);
    // The game's best rows first (equal scores: the earlier first), at most `limit`.
    std::vector<ScoreRow> best(const std::string& gameCode, int limit, bool& ok);

private:
    std::mutex mutex_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
};
