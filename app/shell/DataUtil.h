// The three data files of a run (configuration, data, language) as shared JSON values,
// loaded once at launch, and the localised-text lookup over the language file.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "framework/Singleton.h"

namespace vorn {
namespace context {

// Null until DataUtil::loadData() runs; null again for a file that is missing or broken.
extern nlohmann::json config;
extern nlohmann::json data;
extern nlohmann::json lang;

class DataUtil : public Singleton<DataUtil, true> {
public:
    // Picks the language (stored "LANG", else the device's; "vi" when no file is there for
    // it) and reads "data/config.dic", "data/data.dic" and "data/lang_<code>.dic".
    void loadData();
    // The language code the last loadData() chose.
    const std::string& getLanguage() const { return language_; }

private:
    std::string language_;
};

// Compact JSON of a data value for the launch log: at most maxBytes (cut at a character
// boundary, "..." added when cut). Invalid UTF-8 is replaced, not thrown.
std::string dumpForLog(const nlohmann::json& value, std::size_t maxBytes = 3000);

}  // namespace context

// The text of key in the language file; the key itself when there is no such member;
// "" when the member is not a string.
std::string LocalizedString(std::string key);

}  // namespace vorn
