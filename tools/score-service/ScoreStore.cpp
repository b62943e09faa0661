/*
 * Picks the engine by the address prefix and returns a store only after its open() succeeded;
 * otherwise the caller gets null and an error text.
 */
#include "ScoreStore.h"

#include "PostgresScoreStore.h"
#include "SqliteScoreStore.h"

std::unique_ptr<ScoreStore> ScoreStore::open(const std::string& address, int connections,
                                              std::chrono::milliseconds retry, std::string& error)
{
    if (address.rfind("sqlite:", 0) == 0) {
        auto store = std::make_unique<SqliteScoreStore>();
        // Drops the seven characters of the prefix: "sqlite:a.db" opens a.db.
        if (!store->open(address.substr(7), error)) return nullptr;
        return store;
    }
    if (address.rfind("postgresql://", 0) == 0 || address.rfind("postgres://", 0) == 0) {
        auto store = std::make_unique<PostgresScoreStore>();
        store->setRetryWindow(retry);
        if (!store->open(address, connections, error)) return nullptr;
        return store;
    }
    error = "the database address must start with sqlite: or postgresql://";
    return nullptr;
}
