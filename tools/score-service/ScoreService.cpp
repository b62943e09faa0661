/*
 * Takes each request through one route table: the path picks the row, credentials and method are
 * checked, and the row's handler runs. Handlers turn the request's text into bounded values before
 * they call the store, and turn a false from it into a 500 or 503 reply. The configuration is only
 * read after construction, so what one request leaves behind for later ones lives in the store.
 */
#include "ScoreService.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <utility>

namespace {

// Compares without stopping at the first difference, so timing tells nothing of the secret.
bool sameSecret(const std::string& given, const std::string& expected)
{
    // An empty configured value matches nothing, not even an empty header. A service set up
    // without user or pass thus answers 401 on its guarded routes instead of standing open.
    if (expected.empty()) return false;
    // A length mismatch starts diff at 1, and since the loop only ORs bits in, nothing can clear
    // it. "abcd" against "abc" matches in all three compared bytes and still fails. The loop's
    // length follows the expected text, not the given one.
    unsigned char diff = given.size() == expected.size() ? 0 : 1;
    for (size_t i = 0; i < expected.size(); ++i) {
        const char g = i < given.size() ? given[i] : '\0';
        diff |= static_cast<unsigned char>(g ^ expected[i]);
    }
    return diff == 0;
}

HttpReply fail(int status, const char* why)
{
    return {status, "application/json", nlohmann::json{{"error", why}}.dump()};
}

HttpReply ok(std::string body, const char* type = "application/json") { return {200, type, std::move(body)}; }

// 1 to kMaxIdempotencyKey visible ASCII characters.
bool validKey(const std::string& key)
{
    if (key.empty() || key.size() > ScoreService::kMaxIdempotencyKey) return false;
    for (unsigned char c : key) {
        if (c < 0x21 || c > 0x7e) return false;
    }
    return true;
}

// A post without a key of its client still gets one of its own, so the store may run it
// again after a broken connection without storing it twice. The prefixes keep the two
// kinds apart.
std::string storeKey(const std::string& given)
{
    // A client that sends "s:1" gets "c:s:1", so it cannot hit a generated key.
    if (!given.empty()) return "c:" + given;
    // One generator per thread needs no lock. Two draws, one shifted up by 32 bits, fill the
    // 64-bit seed.
    thread_local std::mt19937_64 random{std::random_device{}() ^ (std::uint64_t(std::random_device{}()) << 32)};
    char text[40];
    // Two characters of prefix and 32 hex digits make 34, plus the terminator, which fits the 40
    // bytes.
    std::snprintf(text, sizeof text, "s:%016llx%016llx", static_cast<unsigned long long>(random()),
                  static_cast<unsigned long long>(random()));
    return text;
}

bool noControlCharacters(const std::string& text)
{
    // Read as unsigned, the bytes of UTF-8 text from 0x80 up pass. As a signed char they would be
    // negative and count as control characters.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) return false;
    }
    return true;
}

bool validGameCode(const std::string& code)
{
    if (code.empty() || code.size() > ScoreService::kMaxGameCode) return false;
    // isalnum is undefined for negative values other than EOF, hence the unsigned char.
    for (unsigned char c : code) {
        if (!std::isalnum(c) && c != '-' && c != '_' && c != '.') return false;
    }
    return true;
}

// An optional '-' and 1 to kMaxScoreDigits decimal digits.
bool parseScore(const std::string& text, std::int64_t& out)
{
    // For "-42" the digits start at 1 and number 2; value goes 4, then 42, and out becomes -42. A
    // lone "-" leaves no digits and is refused.
    size_t at = text.size() > 0 && text[0] == '-' ? 1 : 0;
    const size_t digits = text.size() - at;
    // The digit limit is what keeps the sum below from overflowing: 18 nines stay under the 64-bit
    // maximum of about 9.2e18. Raising it past 18 needs an overflow check in the loop.
    if (digits == 0 || digits > ScoreService::kMaxScoreDigits) return false;
    std::int64_t value = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9') return false;
        value = value * 10 + (text[at] - '0');
    }
    out = text[0] == '-' ? -value : value;
    return true;
}

// The pointer leads into body and is good only while body lives unchanged. A member of another
// type counts as missing, so a score sent as a JSON number is refused.
const std::string* textMember(const nlohmann::json& body, const char* name)
{
    auto it = body.find(name);
    return it != body.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

}  // namespace

// The store is held by reference and must outlive the service.
ScoreService::ScoreService(ServiceConfig config, ScoreStore& store) : config_(std::move(config)), store_(store) {}

// Must name the same paths as the handlers that use store_. Only the path is looked at, so a
// request that handle() then refuses counts too.
bool ScoreService::reachesStore(const HttpRequest& request)
{
    return request.path == "/api/post_score" || request.path == "/api/list_score" || request.path == "/healthz";
}

HttpReply ScoreService::handle(const HttpRequest& request)
{
    struct Route {
        const char* method;
        const char* path;
        bool open;  // asked for without the credentials
        HttpReply (*serve)(ScoreService&, const HttpRequest&);
    };
    static const Route routes[] = {
        {"POST", "/api/post_score", false, [](ScoreService& s, const HttpRequest& r) { return s.postScore(r); }},
        {"GET", "/api/list_score", false, [](ScoreService& s, const HttpRequest& r) { return s.listScore(r); }},
        {"GET", "/api/list_more_game", false, [](ScoreService& s, const HttpRequest&) { return s.listMoreGame(); }},
        // The time of day is public, as a time service's is; so is whether the service
        // can reach its database, for the balancer's checks.
        {"GET", "/utc/now", true, [](ScoreService& s, const HttpRequest& r) { return s.utcNow(r); }},
        {"GET", "/healthz", true, [](ScoreService& s, const HttpRequest&) { return s.health(); }},
    };
    for (const Route& route : routes) {
        if (request.path != route.path) continue;
        // The order decides what a caller learns: an unknown path is 404 with or without
        // credentials, while a GET of /api/post_score is 401 without them and 405 with them.
        if (!route.open && !authorised(request)) return fail(401, "unauthorised");
        if (request.method != route.method) return fail(405, "method not allowed");
        return route.serve(*this, request);
    }
    return fail(404, "not found");
}

bool ScoreService::authorised(const HttpRequest& request) const
{
    // Both checks always run, so which one failed does not show in the timing.
    const bool user = sameSecret(request.header("user"), config_.user);
    const bool pass = sameSecret(request.header("pass"), config_.pass);
    return user && pass;
}

HttpReply ScoreService::postScore(const HttpRequest& request)
{
    const std::string key = request.header("idempotency-key");
    // An empty key counts as none given, and storeKey() makes one below.
    if (!key.empty() && !validKey(key)) return fail(400, "bad Idempotency-Key");
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next line
    // tests.
    const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) return fail(400, "the body is not a JSON object");
    const std::string* username = textMember(body, "username");
    const std::string* avatar = textMember(body, "avatarLink");
    const std::string* gameCode = textMember(body, "gameCode");
    const std::string* scoreText = textMember(body, "score");
    if (!username || !avatar || !gameCode || !scoreText) return fail(400, "a member is missing");
    // Sizes are counted in bytes, so a letter that takes two in UTF-8 uses up two of the 64.
    // Unlike the name, the avatar link may be empty.
    if (username->empty() || username->size() > kMaxName || !noControlCharacters(*username)) {
        return fail(400, "bad username");
    }
    if (avatar->size() > kMaxAvatar || !noControlCharacters(*avatar)) return fail(400, "bad avatarLink");
    if (!validGameCode(*gameCode)) return fail(400, "bad gameCode");
    ScoreRow row{*username, *avatar, 0};
    if (!parseScore(*scoreText, row.score)) return fail(400, "bad score");
    // A key already stored also gives true, so a retried post gets the same 200 as the first.
    if (!store_.add(*gameCode, row, storeKey(key))) return fail(500, "cannot store the score");
    return ok("{\"ok\":true}");
}

HttpReply ScoreService::listScore(const HttpRequest& request)
{
    const std::string gameCode = request.param("gameCode");
    if (!validGameCode(gameCode)) return fail(400, "bad gameCode");
    std::vector<ScoreRow> rows;
    if (!store_.best(gameCode, config_.maxRows, rows)) return fail(500, "cannot read the scores");
    nlohmann::json list = nlohmann::json::array();
    for (const ScoreRow& row : rows) {
        list.push_back({{"username", row.username}, {"avatarLink", row.avatarLink}, {"score", row.score}});
    }
    // The replace handler puts U+FFFD in place of invalid UTF-8; the default one would throw and
    // lose the whole list for one bad row.
    return ok(list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

HttpReply ScoreService::listMoreGame()
{
    if (config_.gamesFile.empty()) return ok("[]");
    std::ifstream in(config_.gamesFile, std::ios::binary);
    if (!in) return fail(500, "cannot read the games file");
    std::ostringstream text;
    // The file goes out byte for byte without being parsed, so it must itself be valid JSON.
    text << in.rdbuf();
    return ok(text.str());
}

HttpReply ScoreService::utcNow(const HttpRequest& request)
{
    if (request.param("format") != "%s") return fail(400, "only format=%s is served");
    // The optional is tested, not its value, so a fixed time of 0 is served as 0.
    const std::int64_t seconds =
        config_.fixedTime
            ? *config_.fixedTime
            : std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                  .count();
    return ok(std::to_string(seconds), "text/plain");
}

HttpReply ScoreService::health()
{
    if (!store_.reachable()) return fail(503, "the database does not answer");
    return ok("{\"ok\":true}");
}
