// PostgresScoreStore: the engine for several stateless instances on one PostgreSQL
// (libpq). A fixed pool of connections; a call that finds its connection broken (the
// server restarted, the network dropped) reconnects and runs again until the retry window
// ends. Every call is safe to run twice: an insert carries its unique key.
#pragma once

#include <libpq-fe.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

#include "ScoreStore.h"

class PostgresScoreStore : public ScoreStore {
public:
    PostgresScoreStore() = default;
    ~PostgresScoreStore() override;
    PostgresScoreStore(const PostgresScoreStore&) = delete;
    PostgresScoreStore& operator=(const PostgresScoreStore&) = delete;

    // Connects `connections` times to `address` (a libpq URI; its password, if any, is
    // never logged) and makes or upgrades the schema; false with `error` set.
    bool open(const std::string& address, int connections, std::string& error);

    bool add(const std::string& gameCode, const ScoreRow& row, const std::string& key) override;
    bool best(const std::string& gameCode, int limit, std::vector<ScoreRow>& rows) override;
    bool reachable() override;
    int concurrency() const override { return static_cast<int>(connections_.size()); }

    // How long a call keeps reconnecting before it gives up.
    void setRetryWindow(std::chrono::milliseconds window) { retryWindow_ = window; }

private:
    struct Connection {
        PGconn* conn = nullptr;
        bool prepared = false;
    };
    // Runs `work` on a free connection, reconnecting and running it again while the
    // connection breaks, for at most `window`. `work` returns its result, or null when
    // the connection failed before an answer.
    bool withConnection(std::chrono::milliseconds window, const std::function<PGresult*(PGconn*)>& work,
                        const std::function<bool(PGresult*)>& read);
    bool ready(Connection& connection);
    Connection* checkOut();
    void checkIn(Connection* connection);

    std::string address_;
    std::chrono::milliseconds retryWindow_{5000};
    std::vector<Connection> connections_;
    std::vector<Connection*> free_;
    std::mutex mutex_;
    std::condition_variable available_;
};
