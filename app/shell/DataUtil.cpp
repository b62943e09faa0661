/*
 * Fills the three shared JSON values and answers text lookups from the language one. loadData()
 * settles the language code first, because it names the file to read, then replaces the values and
 * has the types in two of them checked. While the language value is null, LocalizedString() hands
 * the key back.
 */
#include "app/shell/DataUtil.h"

#include "app/shell/DataShape.h"
#include "app/shell/FileUtil.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/text/Utf8.h"
#include "framework/ui/Format.h"

namespace vorn {
namespace context {

nlohmann::json config;
nlohmann::json data;
nlohmann::json lang;

void DataUtil::loadData()
{
    std::string code = engine::Application::getCurrentLanguageCode();
    const std::string stored = engine::UserDefault::getInstance()->getStringForKey("LANG", "");
    if (!stored.empty()) code = stored;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // This test follows the choice above, so a stored code without a file also ends at "vi", not
    // at the device's language.
    if (files->fullPathForFilename(format("data/lang_%s.dic", code.c_str())).empty()) {
        code = "vi";
    }
    language_ = code;

    FileUtil* reader = FileUtil::getInstance();
    const std::string langFile = format("data/lang_%s.dic", code.c_str());
    config = reader->getConfig("data/config.dic");
    data = reader->getConfig("data/data.dic");
    lang = reader->getConfig(langFile);
    // Read here once: the readers take a mistyped member for "" or 0 without a word.
    logMistypedMembers("data/config.dic", config, configShape());
    logNonTextMembers(langFile, lang);
}

std::string dumpForLog(const nlohmann::json& value, std::size_t maxBytes)
{
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() <= maxBytes) return text;
    std::size_t cut = 0;
    // cut keeps the last boundary within the limit. With maxBytes 4, "abé" dumped with its quotes
    // is six bytes with boundaries at 0, 1, 2, 3 and 5, so three bytes stay and the é goes whole.
    for (std::size_t next = 0; next <= maxBytes; next = engine::utf8::nextCharacter(text, next)) {
        cut = next;
        if (next == text.size()) break;
    }
    text.resize(cut);
    return text + "...";
}

}  // namespace context

std::string LocalizedString(std::string key)
{
    const nlohmann::json& lang = context::lang;
    if (!lang.is_object()) return key;
    auto it = lang.find(key);
    if (it == lang.end() || it->is_null()) return key;
    return it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace vorn
