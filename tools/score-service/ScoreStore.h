// ScoreStore: where the service keeps its scores, one small interface with an engine per
// database (SqliteScoreStore, PostgresScoreStore), chosen by a connection address. Every
// value is bound, never pasted into SQL; the schema is made or upgraded when a store opens.
// Calls may come from several threads at once, up to concurrency().
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct ScoreRow {
    std::string username;
    std::string avatarLink;
    std::int64_t score = 0;
};

class ScoreStore {
public:
    virtual ~ScoreStore() = default;

    // "sqlite:PATH" or "postgresql://..." (also "postgres://..."); null with `error` set.
    // `connections` bounds the PostgreSQL connections (SQLite always keeps one); a call
    // whose database connection broke reconnects for at most `retry`.
    static std::unique_ptr<ScoreStore> open(const std::string& address, int connections,
                                            std::chrono::milliseconds retry, std::string& error);

    // Stores the row once per `key` (a retried post with the same key stores nothing more).
    // False when it could not be stored.
    virtual bool add(const std::string& gameCode, const ScoreRow& row, const std::string& key) = 0;
    // The game's best rows first (equal scores: the earlier first), at most `limit`.
    virtual bool best(const std::string& gameCode, int limit, std::vector<ScoreRow>& rows) = 0;
    // The database answers a trivial query now.
    virtual bool reachable() = 0;
    // How many calls can do useful work at the same time.
    virtual int concurrency() const = 0;
};
