// HTTP list replies: the input is a reply body as the score service or the more-games
// service could send it, read as the high-score and the more-games screens read their
// lists (the elements that have the members they show, the score as a whole number).
#include <string>

#include "FuzzSupport.h"
#include "framework/online/JsonList.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quietEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using vorn::online::Member;
    const std::string text(reinterpret_cast<const char*>(data), size);

    const auto scores = vorn::online::parseJsonList(
        text, {{"username", Member::String}, {"score", Member::Number}}, "HighScoreLayer");
    for (const auto& row : scores) {
        const std::string name = row.at("username").get<std::string>();
        std::to_string(vorn::online::wholeNumber(row.at("score")));
        FUZZ_CHECK(name.size() <= size);
    }
    const auto games =
        vorn::online::parseJsonList(text, {{"name", Member::String}, {"link", Member::String}}, "ListGameLayer");
    for (const auto& game : games) {
        FUZZ_CHECK(game.at("name").is_string() && game.at("link").is_string());
    }
    return 0;
}
