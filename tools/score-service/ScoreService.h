// ScoreService: the routes of the reference service, on a cpp-httplib server.
//   POST /api/post_score              {"avatarLink","gameCode","score","username"}, all text
//   GET  /api/list_score?gameCode=    the game's best rows first, at most maxRows, as
//                                     [{"username","avatarLink","score"(number)}]
//   GET  /api/list_more_game          the more-games file, read on every request
//   GET  /utc/now?format=%25s         the UTC seconds since 1970 as decimal text
// Every request but the time must carry the configured "user:" and "pass:" header values
// (else 401);
// every field is bounded (else 400) and the body is at most kMaxBody bytes (else 413).
#pragma once

#include <httplib.h>

#include <cstdint>
#include <optional>
#include <string>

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

    ScoreService(ServiceConfig config, ScoreStore& store);

    httplib::Server& server() { return server_; }

private:
    bool authorised(const httplib::Request& request) const;
    void postScore(const httplib::Request& request, httplib::Response& response);
    void listScore(const httplib::Request& request, httplib::Response& response);
    void listMoreGame(const httplib::Request& request, httplib::Response& response);
    void utcNow(const httplib::Request& request, httplib::Response& response);

    ServiceConfig config_;
    ScoreStore& store_;
    httplib::Server server_;
};
