// ListGameManager: the client of the more-games service. The base address starts as the
// deployment's setting (QUIZ_LIST_GAME_URL) and `init` replaces it; requests carry the
// service's "user:" and "pass:" lines.
#pragma once

#include <functional>
#include <string>

#include "framework/Singleton.h"
#include "framework/online/ServiceRequest.h"

class ListGameManager : public vorn::Singleton<ListGameManager, true> {
public:
    void init(const std::string& baseUrl);
    // `done` gets the success flag and the reply body ("" when the request failed).
    void getListGame(std::function<void(bool, std::string)> done);
    // The same request; `done` also gets the HTTP status.
    void getListGameReply(vorn::online::ReplyHandler done);

private:
    friend class vorn::Singleton<ListGameManager, true>;
    ListGameManager();

    std::string baseUrl;
};
