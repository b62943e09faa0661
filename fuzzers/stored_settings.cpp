// Stored settings: the input is a settings file as a previous run may have left it. It
// is loaded and read with every getter; then a key and value taken from the input are
// stored and must read back exactly in a new instance.
#include <algorithm>
#include <string>

#include "FuzzSupport.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quietEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + "UserDefault.xml";
    engine::UserDefault::destroyInstance();
    fuzz::writeScratch("writable/UserDefault.xml", data, size);
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    FUZZ_CHECK(settings->getFilePath() == path);
    for (const char* key : {"music", "LANG", "highscore", "a"}) {
        settings->getBoolForKey(key, true);
        settings->getIntegerForKey(key, 7);
        settings->getFloatForKey(key, 0.5f);
        settings->getDoubleForKey(key, 0.25);
        settings->getStringForKey(key, "x");
    }

    // A key and a value from the input (texts end at a NUL, as C strings do).
    const std::string all(reinterpret_cast<const char*>(data), size);
    const std::string key = all.substr(0, std::min<std::size_t>(all.find('\0'), 24));
    const std::string value = all.substr(key.size(), 200);
    const std::string text = value.substr(0, value.find('\0'));
    if (key.empty()) return 0;
    settings->setStringForKey(key, text);
    settings->setIntegerForKey("n", static_cast<int>(size));
    engine::UserDefault::destroyInstance();
    settings = engine::UserDefault::getInstance();
    FUZZ_CHECK(settings->getStringForKey(key, "absent") == text || key == "n");
    FUZZ_CHECK(settings->getIntegerForKey("n", -1) == static_cast<int>(size));
    return 0;
}
