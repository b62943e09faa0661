// Data files: the input is a data file's plain text; it is scrambled with the key as the
// build does, read back through FileUtil::getConfig (unscramble, cut, parse), dumped for
// the launch log, read as the "ui" configuration and looked up as a language file.
#include <nlohmann/json.hpp>

#include <vector>

#include "FuzzSupport.h"
#include "app/shell/DataUtil.h"
#include "app/shell/FileUtil.h"
#include "engine/platform/FileUtils.h"
#include "framework/ui/UiStyle.h"

namespace {
const char kKey[] = "0123456789abcdef";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quietEngine();
    engine::FileUtils::getInstance()->setKey(kKey);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> bytes(data, data + size);
    engine::FileUtils::scramble(bytes.data(), bytes.size(), kKey);
    fuzz::writeScratch("data/fuzz.dic", bytes.data(), bytes.size());

    const nlohmann::json value = vorn::FileUtil::getInstance()->getConfig("data/fuzz.dic");
    FUZZ_CHECK(vorn::context::dumpForLog(value).size() <= 3000 + 3);

    // decode() alone, on the scrambled bytes: the text never reaches past the input.
    std::vector<std::uint8_t> copy = bytes;
    const std::string text = vorn::FileUtil::getInstance()->decode(copy.data(), static_cast<int>(copy.size()));
    FUZZ_CHECK(text.size() <= size);
    FUZZ_CHECK(text.empty() || text.back() == '}');

    // The configuration as the dialogs and widgets read their look from it.
    vorn::context::config = value;
    for (const char* name : {"dialog", "label", "title", "editBox", "button"}) {
        const vorn::UiStyle style(name);
        for (const vorn::UiStyle& part : {style, style.child("button1"), style.child("button3")}) {
            part.text("fontName");
            part.text("color");
            part.integer("fontSize");
            part.integer("width");
            part.flag("buttonText");
        }
    }
    vorn::context::config = nullptr;

    vorn::context::lang = value;
    vorn::LocalizedString("Title");
    vorn::LocalizedString(text.substr(0, 8));
    vorn::context::lang = nullptr;
    return 0;
}
