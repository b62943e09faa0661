// vorn::ScoreManager: the client of the online score service. It posts a player's score
// (keeping the local best score up to date on the way) and fetches the game's board, as
// JSON over HTTP; results come back through callbacks on the main thread. The base address
// and game code start as the deployment's settings (QUIZ_SCORE_URL, QUIZ_GAME_CODE) and
// `init` replaces them; every request carries the service's "user:" and "pass:" lines.
#pragma once

#include <functional>
#include <string>

#include "framework/Singleton.h"
#include "framework/online/ServiceRequest.h"

namespace vorn {

class ScoreManager : public Singleton<ScoreManager, true> {
public:
    static constexpr const char* kHighScoreEvent = "HIGH_STORE_EVENT";

    void init(const std::string& baseUrl, const std::string& gameCode);

    // Names the local store's best score after the player, raises it (sending
    // "HIGH_STORE_EVENT") when `score` beats it, then posts; `done` gets the success flag.
    // Each post carries an "Idempotency-Key" line with a fresh random id; the last post
    // sent again (same name, avatar and score) before it succeeded carries the same id, so
    // a post whose reply was lost and that the player sends again is stored once.
    void postScore(const std::string& username, const std::string& avatarLink, long score,
                   std::function<void(bool)> done);
    // The same for the player logged in with provider 0; nothing (and no `done`) otherwise.
    void postScore(long score, std::function<void(bool)> done);
    // `done` gets the success flag and the reply body ("" when the request failed).
    void getListScore(std::function<void(bool, std::string)> done);
    // The same request; `done` also gets the HTTP status.
    void getListScoreReply(online::ReplyHandler done);

    // The post body: "avatarLink", "gameCode", "score" (decimal text), "username", in that order.
    std::string postBody(const std::string& username, const std::string& avatarLink, long score) const;

private:
    friend class Singleton<ScoreManager, true>;
    ScoreManager();

    // Names the local store's best score after the player; stores `score` and sends
    // "HIGH_STORE_EVENT" when it beats the stored one.
    void raiseLocalBest(const std::string& username, long score);

    // The post not yet known to have arrived: sent and unanswered, or failed.
    struct UnsettledPost {
        std::string username;
        std::string avatarLink;
        long score = 0;
        std::string requestId;
    };
    // The id for this post: the unsettled one's when it is the same post, else a new one.
    std::string requestIdFor(const std::string& username, const std::string& avatarLink, long score);
    void settle(const std::string& requestId, bool succeed);
    std::string boardUrl() const;

    std::string baseUrl;
    std::string gameCode;
    UnsettledPost unsettled;  // requestId empty: none
};

}  // namespace vorn
