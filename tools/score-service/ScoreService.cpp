/*
 * Answers the score, games-list and time requests over HTTP. A handler that runs before routing
 * checks the credentials, then the matching route checks its input and only afterwards touches the
 * store or the games file. Refusals go through one helper that sets the status and a JSON error
 * body. The server may run handlers on several threads at once: the configuration is only read
 * after construction, and the store does its own locking. Construction registers the routes but
 * does not listen; the caller does that through server().
 */
#include "ScoreService.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <chrono>
#include <fstream>
#include <sstream>
#include <utility>

namespace {

// Compares without stopping at the first difference, so timing tells nothing of the secret.
bool sameSecret(const std::string& given, const std::string& expected)
{
    // An absent header reads as an empty string, so without this line an empty configured value
    // would match a request that carries no credentials.
    if (expected.empty()) return false;
    // A length difference is recorded up front because the loop covers only the expected length:
    // "guess!" against "guess" matches in all five compared bytes and is still refused.
    unsigned char diff = given.size() == expected.size() ? 0 : 1;
    for (size_t i = 0; i < expected.size(); ++i) {
        const char g = i < given.size() ? given[i] : '\0';
        diff |= static_cast<unsigned char>(g ^ expected[i]);
    }
    return diff == 0;
}

// Returns nothing, so the handlers can refuse and leave in one statement, "return fail(...)".
void fail(httplib::Response& response, int status, const char* why)
{
    response.status = status;
    response.set_content(nlohmann::json{{"error", why}}.dump(), "application/json");
}

bool noControlCharacters(const std::string& text)
{
    // The bytes must be unsigned: where char is signed, the bytes of a non-ASCII UTF-8 letter
    // would be negative and count as below 0x20.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) return false;
    }
    return true;
}

bool validGameCode(const std::string& code)
{
    if (code.empty() || code.size() > ScoreService::kMaxGameCode) return false;
    // isalnum is undefined for negative values, hence unsigned char here too.
    for (unsigned char c : code) {
        if (!std::isalnum(c) && c != '-' && c != '_' && c != '.') return false;
    }
    return true;
}

// An optional '-' and 1 to kMaxScoreDigits decimal digits.
bool parseScore(const std::string& text, std::int64_t& out)
{
    // Index of the first digit. For "-5" it is 1, leaving one digit; a lone "-" leaves none and is
    // refused.
    size_t at = text.size() > 0 && text[0] == '-' ? 1 : 0;
    const size_t digits = text.size() - at;
    // Must come before the loop: eighteen digits reach at most 999999999999999999, which fits in
    // 64 bits, so the multiplication below cannot overflow.
    if (digits == 0 || digits > ScoreService::kMaxScoreDigits) return false;
    std::int64_t value = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9') return false;
        value = value * 10 + (text[at] - '0');
    }
    out = text[0] == '-' ? -value : value;
    return true;
}

// Gives null for a member that is absent or not a string. The pointer refers into `body`, so it is
// valid only as long as that object lives unchanged.
const std::string* textMember(const nlohmann::json& body, const char* name)
{
    auto it = body.find(name);
    return it != body.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

}  // namespace

// The store is held by reference and must outlive the service; the handlers capture `this`, so the
// service must stay in place while the server runs.
ScoreService::ScoreService(ServiceConfig config, ScoreStore& store) : config_(std::move(config)), store_(store)
{
    server_.set_payload_max_length(kMaxBody);
    server_.set_read_timeout(5, 0);
    server_.set_write_timeout(5, 0);
    server_.set_keep_alive_max_count(100);
    server_.set_keep_alive_timeout(2);
    // Unhandled lets routing go on, while Handled ends the request with the 401 already set.
    server_.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        // The time of day is public, as a time service's is: the game asks for it without
        // the service's header lines.
        if (request.path == "/utc/now" || authorised(request)) return httplib::Server::HandlerResponse::Unhandled;
        fail(response, 401, "unauthorised");
        return httplib::Server::HandlerResponse::Handled;
    });
    server_.Post("/api/post_score",
                 [this](const httplib::Request& q, httplib::Response& r) { postScore(q, r); });
    server_.Get("/api/list_score", [this](const httplib::Request& q, httplib::Response& r) { listScore(q, r); });
    server_.Get("/api/list_more_game",
                [this](const httplib::Request& q, httplib::Response& r) { listMoreGame(q, r); });
    server_.Get("/utc/now", [this](const httplib::Request& q, httplib::Response& r) { utcNow(q, r); });
}

bool ScoreService::authorised(const httplib::Request& request) const
{
    // Both checks always run, so which one failed does not show in the timing.
    const bool user = sameSecret(request.get_header_value("user"), config_.user);
    const bool pass = sameSecret(request.get_header_value("pass"), config_.pass);
    return user && pass;
}

void ScoreService::postScore(const httplib::Request& request, httplib::Response& response)
{
    // With exceptions turned off, bad JSON comes back as a discarded value instead of throwing.
    const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) return fail(response, 400, "the body is not a JSON object");
    const std::string* username = textMember(body, "username");
    const std::string* avatar = textMember(body, "avatarLink");
    const std::string* gameCode = textMember(body, "gameCode");
    const std::string* scoreText = textMember(body, "score");
    if (!username || !avatar || !gameCode || !scoreText) return fail(response, 400, "a member is missing");
    // Sizes count bytes, so a name in non-ASCII letters reaches the limit with fewer than 64
    // characters.
    if (username->empty() || username->size() > kMaxName || !noControlCharacters(*username)) {
        return fail(response, 400, "bad username");
    }
    if (avatar->size() > kMaxAvatar || !noControlCharacters(*avatar)) return fail(response, 400, "bad avatarLink");
    if (!validGameCode(*gameCode)) return fail(response, 400, "bad gameCode");
    ScoreRow row{*username, *avatar, 0};
    if (!parseScore(*scoreText, row.score)) return fail(response, 400, "bad score");
    if (!store_.add(*gameCode, row)) return fail(response, 500, "cannot store the score");
    response.set_content("{\"ok\":true}", "application/json");
}

void ScoreService::listScore(const httplib::Request& request, httplib::Response& response)
{
    // A missing parameter reads as empty text, which the code check below refuses with 400.
    const std::string gameCode = request.get_param_value("gameCode");
    if (!validGameCode(gameCode)) return fail(response, 400, "bad gameCode");
    // Tells a game without scores, answered with "[]", from a failed read, answered with 500.
    bool ok = false;
    const std::vector<ScoreRow> rows = store_.best(gameCode, config_.maxRows, ok);
    if (!ok) return fail(response, 500, "cannot read the scores");
    nlohmann::json list = nlohmann::json::array();
    for (const ScoreRow& row : rows) {
        list.push_back({{"username", row.username}, {"avatarLink", row.avatarLink}, {"score", row.score}});
    }
    // The default handler throws on text that is not valid UTF-8; this one writes a replacement
    // character, so one bad row does not spoil the list.
    response.set_content(list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), "application/json");
}

void ScoreService::listMoreGame(const httplib::Request&, httplib::Response& response)
{
    if (config_.gamesFile.empty()) {
        response.set_content("[]", "application/json");
        return;
    }
    std::ifstream in(config_.gamesFile, std::ios::binary);
    if (!in) return fail(response, 500, "cannot read the games file");
    std::ostringstream text;
    // The file is passed on as it stands, without being parsed, so its JSON must already be well
    // formed.
    text << in.rdbuf();
    response.set_content(text.str(), "application/json");
}

void ScoreService::utcNow(const httplib::Request& request, httplib::Response& response)
{
    if (request.get_param_value("format") != "%s") return fail(response, 400, "only format=%s is served");
    const std::int64_t seconds =
        config_.fixedTime ? *config_.fixedTime
                          : std::chrono::duration_cast<std::chrono::seconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
    response.set_content(std::to_string(seconds), "text/plain");
}
