#include "framework/online/ScoreManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/scene/Director.h"
#include "framework/online/RequestId.h"
#include "framework/online/ServiceRequest.h"
#include "framework/online/ServiceSettings.h"
#include "framework/scene/LoadingIndicator.h"
#include "framework/storage/HighScoreStorage.h"
#include "profile/ProfileService.h"
#include "profile/Provider.h"
#include "profile/UserProfile.h"

namespace vorn {

using engine::network::HttpClient;
using engine::network::HttpRequest;
using engine::network::HttpResponse;

// Both settings are read once, when the object is made; after that only init changes them.
ScoreManager::ScoreManager()
    : baseUrl(online::setting("QUIZ_SCORE_URL")), gameCode(online::setting("QUIZ_GAME_CODE"))
{
}

void ScoreManager::init(const std::string& url, const std::string& code)
{
    baseUrl = url;
    gameCode = code;
}

std::string ScoreManager::postBody(const std::string& username, const std::string& avatarLink, long score) const
{
    // nlohmann's object keeps its members sorted, which is the order the service expects.
    nlohmann::json body = nlohmann::json::object();
    body["avatarLink"] = avatarLink;
    body["gameCode"] = gameCode;
    // The score travels as text, so 1500 is sent as "1500" in quotes.
    body["score"] = std::to_string(score);
    body["username"] = username;
    // Replace, not throw, on bytes that are not UTF-8: a name is the player's input.
    return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void ScoreManager::raiseLocalBest(const std::string& username, long score)
{
    HighScoreStorage* store = HighScoreStorage::getInstance();
    // The key picks whose best score the calls below read and write, so it must be set before
    // getHighScore.
    store->setScoreKey("high_score_" + username);
    // An equal score stores nothing and sends no event.
    if (store->getHighScore() >= score) return;
    // The store keeps an int: a larger score is kept as the largest int, not wrapped.
    store->updateHightScore(static_cast<int>(std::min<long>(score, std::numeric_limits<int>::max())));
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kHighScoreEvent);
}

std::string ScoreManager::requestIdFor(const std::string& username, const std::string& avatarLink, long score)
{
    const bool same = !unsettled.requestId.empty() && unsettled.username == username &&
                      unsettled.avatarLink == avatarLink && unsettled.score == score;
    if (!same) unsettled = UnsettledPost{username, avatarLink, score, online::newRequestId()};
    return unsettled.requestId;
}

void ScoreManager::settle(const std::string& requestId, bool succeed)
{
    if (succeed && !requestId.empty() && unsettled.requestId == requestId) unsettled = UnsettledPost{};
}

void ScoreManager::postScore(const std::string& username, const std::string& avatarLink, long score,
                             std::function<void(bool)> done)
{
    ShowLoading();
    engine::log("user %s", username.c_str());
    raiseLocalBest(username, score);

    auto* request = new HttpRequest();
    request->setUrl(baseUrl + "/api/post_score");
    request->setRequestType(HttpRequest::Type::POST);
    request->setTag("postScore");
    std::vector<std::string> headers{"Accept:application/json", "Content-Type:application/json"};
    for (std::string& line : online::serviceHeaderLines()) headers.push_back(std::move(line));
    const std::string requestId = requestIdFor(username, avatarLink, score);
    if (!requestId.empty()) headers.push_back(std::string(online::kIdempotencyHeader) + ":" + requestId);
    request->setHeaders(headers);
    const std::string body = postBody(username, avatarLink, score);
    request->setRequestData(body.data(), body.size());
    request->setResponseCallback([this, requestId, done = std::move(done)](HttpClient*, HttpResponse* response) {
        HideLoading();
        settle(requestId, response->isSucceed());
        if (done) done(response->isSucceed());
    });
    online::sendWithCookies(request);
}

void ScoreManager::postScore(long score, std::function<void(bool)> done)
{
    constexpr int kProvider = profile::kFacebook;  // code 0
    profile::ProfileService* profiles = profile::ProfileService::getInstance();
    // Returns before the indicator is shown, so there is nothing to undo when nobody is logged in.
    if (!profiles->isLoggedIn(kProvider)) return;
    const profile::UserProfile user = profiles->getStoredUserProfile(kProvider);
    // The board shows the last name; a network that gives none still gets the score posted.
    const std::string& name = user.getLastName().empty() ? user.getUsername() : user.getLastName();
    postScore(name, user.getAvatarLink(), score, std::move(done));
}

void ScoreManager::getListScore(std::function<void(bool, std::string)> done)
{
    online::getServiceText(boardUrl(), "getListScore", std::move(done));
}

void ScoreManager::getListScoreReply(online::ReplyHandler done)
{
    online::getServiceReply(boardUrl(), "getListScore", std::move(done));
}

std::string ScoreManager::boardUrl() const
{
    return baseUrl + "/api/list_score?gameCode=" + online::encodeQueryValue(gameCode);
}

}  // namespace vorn
