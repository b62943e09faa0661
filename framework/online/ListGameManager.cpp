/*
 * Sends the same list request in two forms, one reporting success and text, the other a full
 * reply; each builds its address from baseUrl when called, so init affects only later requests.
 */
#include "framework/online/ListGameManager.h"

#include <utility>

#include "framework/online/ServiceRequest.h"
#include "framework/online/ServiceSettings.h"

ListGameManager::ListGameManager() : baseUrl(vorn::online::setting("QUIZ_LIST_GAME_URL")) {}

void ListGameManager::init(const std::string& url) { baseUrl = url; }

void ListGameManager::getListGame(std::function<void(bool, std::string)> done)
{
    vorn::online::getServiceText(baseUrl + "/api/list_more_game", "getListGame", std::move(done));
}

void ListGameManager::getListGameReply(vorn::online::ReplyHandler done)
{
    vorn::online::getServiceReply(baseUrl + "/api/list_more_game", "getListGame", std::move(done));
}
