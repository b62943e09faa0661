#include "framework/online/ListGameManager.h"

#include <utility>

#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "framework/online/ServiceSettings.h"

using engine::network::HttpClient;
using engine::network::HttpRequest;
using engine::network::HttpResponse;

ListGameManager::ListGameManager() : baseUrl(vorn::online::setting("QUIZ_LIST_GAME_URL")) {}

void ListGameManager::init(const std::string& url) { baseUrl = url; }

void ListGameManager::getListGame(std::function<void(bool, std::string)> done)
{
    auto* request = new HttpRequest();
    request->setUrl(baseUrl + "/api/list_more_game");
    request->setRequestType(HttpRequest::Type::GET);
    request->setTag("getListGame");
    request->setHeaders(vorn::online::serviceHeaderLines());
    request->setResponseCallback([done = std::move(done)](HttpClient*, HttpResponse* response) {
        if (!done) return;
        const bool ok = response->isSucceed();
        done(ok, ok ? response->getResponseDataString() : std::string());
    });
    HttpClient* client = HttpClient::getInstance();
    client->enableCookies(nullptr);
    client->send(request);
    request->release();
}
