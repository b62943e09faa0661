/*
 * Keeps three process-wide values: the application object, the platform code and the language
 * override. The constructor registers the first object and the destructor unregisters it. A
 * language query takes the override first, then the environment variables in order, then "en"; the
 * override has its own mutex, and the platform is atomic.
 */
#include "engine/platform/Application.h"

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "engine/base/Log.h"

namespace engine {
namespace {

Application* sInstance = nullptr;
std::atomic<int> sPlatform{static_cast<int>(Platform::Linux)};

struct LanguageOverride {
    std::mutex mutex;
    std::string code;
};

// Built on first use, so it is ready even for calls made during static initialisation.
LanguageOverride& languageOverride()
{
    static LanguageOverride o;
    return o;
}

bool isLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// "vi_VN.UTF-8" -> "vi"; "C", "C.UTF-8" and "POSIX" name no language -> "".
std::string languageOf(const char* locale)
{
    // The tests run left to right, so a short string such as "C" stops at its end mark and is not
    // read past it.
    if (!locale || !isLetter(locale[0]) || !isLetter(locale[1])) return std::string();
    // The third character must end the language part: "de:en" gives "de", while "fil_PH" gives ""
    // and the next variable is tried.
    const char third = locale[2];
    if (third != '\0' && third != '_' && third != '.' && third != '@' && third != '-' && third != ':') {
        return std::string();
    }
    return {static_cast<char>(std::tolower(static_cast<unsigned char>(locale[0]))),
            static_cast<char>(std::tolower(static_cast<unsigned char>(locale[1])))};
}

}  // namespace

Application* Application::getInstance() { return sInstance; }

Application::Application()
{
    if (sInstance) {
        log("Application: a second application object was made; the first one stays");
        return;
    }
    sInstance = this;
}

Application::~Application()
{
    // Destroying a refused second object leaves the registered one in place.
    if (sInstance == this) sInstance = nullptr;
}

Platform Application::getTargetPlatform() { return static_cast<Platform>(sPlatform.load()); }

void Application::setTargetPlatform(Platform platform) { sPlatform.store(static_cast<int>(platform)); }

std::string Application::getCurrentLanguageCode()
{
    {
        LanguageOverride& o = languageOverride();
        std::lock_guard<std::mutex> lock(o.mutex);
        if (!o.code.empty()) return o.code;
    }
    // LANGUAGE is a ':'-separated preference list; its first entry counts.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LANG"}) {
        std::string code = languageOf(std::getenv(name));
        if (!code.empty()) return code;
    }
    return "en";
}

void Application::setCurrentLanguageCode(const std::string& code)
{
    LanguageOverride& o = languageOverride();
    std::lock_guard<std::mutex> lock(o.mutex);
    // Stored as given: "VI" comes back as "VI", not in lower case.
    o.code = code;
}

}  // namespace engine
