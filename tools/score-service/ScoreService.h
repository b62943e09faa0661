// ScoreService: the routes of the reference service, whatever server carries them.
//   POST /api/post_score              {"avatarLink","gameCode","score","username"}, all text;
//                                     an optional Idempotency-Key header stores a retried
//                                     post once, across every instance on the database
//   GET  /api/list_score?gameCode=    the game's best rows first, at most maxRows, as
//                                     [{"username","avatarLink","score"(number)}]
//   GET  /api/list_more_game          the more-games file, read on every request
//   GET  /utc/now?format=%25s         the UTC seconds since 1970 as decimal text
//   GET  /healthz                     200 while the database answers, else 503
// Every request but the time and the health must carry the configured "user:" and "pass:"
// header values (else 401); every field is bounded (else 400); the server bounds the body
// to kMaxBody bytes (else 413).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "HttpMessage.h"
#include "ScoreStore.h"

struct ServiceConfig {
    std::string user;
    std::string pass;
    std::string gamesFile;                 // empty: the list is "[]"
    int maxRows = 50;
    std::optional<std::int64_t> fixedTime;  // a fixed answer of the time route (for tests)
};

class ScoreService {
public:
    static constexpr size_t kMaxBody = 4096;
    static constexpr size_t kMaxName = 64;
    static constexpr size_t kMaxAvatar = 512;
    static constexpr size_t kMaxGameCode = 64;
    static constexpr size_t kMaxScoreDigits = 18;
    static constexpr size_t kMaxIdempotencyKey = 128;

    ScoreService(ServiceConfig config, ScoreStore& store);

    HttpReply handle(const HttpRequest& request);
    // The request reaches the database (its handler may wait on it).
    static bool reachesStore(const HttpRequest& request);

private:
    bool authorised(const HttpRequest& request) const;
    HttpReply postScore(const HttpRequest& request);
    HttpReply listScore(const HttpRequest& request);
    HttpReply listMoreGame();
    HttpReply utcNow(const HttpRequest& request);
    HttpReply health();

    ServiceConfig config_;
    ScoreStore& store_;
};
