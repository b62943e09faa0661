// The page program: the game in a browser tab. The page (web/index.html) mounts the
// writable folder on IndexedDB and reads it back before main runs; main makes the
// application object, launches it, opens the canvas and hands the frames to the browser.
//
// Page parameters (the address's query): seed=N seeds every random draw as the desktop
// launcher's --seed does; game=CODE is the game's code at the score service, whose routes
// the page reaches on its own origin (web/serve.py --service); screen=NAME opens highscore, highscore-input or more-games over
// the welcome screen as --screen does; script=TEXT and trace=1 run the launcher's script
// and trace (web/ScriptedPage.h).
#include <emscripten/emscripten.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/AppDelegate.h"
#include "desktop/runner/DesktopInput.h"
#include "desktop/runner/NodeQuery.h"
#include "desktop/runner/WindowFit.h"
#include "engine/backend/WebBackend.h"
#include "engine/base/Log.h"
#include "engine/base/RandomHelper.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/FileWriter.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "framework/ui/Random.h"
#include "game/DesktopScreens.h"
#include "game/WellcomeLayer.h"
#include "host/NativeUtils.h"
#include "web/ScriptedPage.h"

// A page parameter's value (malloc'd), null when the address has none.
EM_JS(char*, quiz_js_param, (const char* name), {
    const value = new URLSearchParams(location.search).get(UTF8ToString(name));
    if (value === null) return 0;
    const size = lengthBytesUTF8(value) + 1;
    const out = _malloc(size);
    stringToUTF8(value, out, size);
    return out;
});

// web/library.js: brings in the runtime helpers SDL's Web Audio output calls.
extern "C" void quiz_web_runtime_deps();
extern "C" int quiz_web_welcome_up();

EM_JS(char*, quiz_js_origin, (), {
    const origin = location.origin;
    const size = lengthBytesUTF8(origin) + 1;
    const out = _malloc(size);
    stringToUTF8(origin, out, size);
    return out;
});

namespace {

constexpr const char* kResources = "/Resources/";
// Mounted on IndexedDB by the page.
constexpr const char* kWritable = "/data/";
// A long stall (a hidden tab) counts as this much game time at most.
constexpr double kMaxStepMs = 250.0;
// A script's 1/60 s frames per animation frame at most.
constexpr int kScriptStepsPerFrame = 30;

struct Page {
    engine::WebBackend backend;
    desktop::DesktopInput* input = nullptr;
    desktop::WindowFit* fit = nullptr;
    double lastMs = 0;
    // A file was renamed into place this frame: the page copies the folder to IndexedDB.
    bool saved = false;
    unsigned long long frames = 0;
    double workMs = 0;  // the last frame's own time (input, update, draw calls)
    web::ScriptedPage* script = nullptr;  // null unless the address gives a script
    std::string screen;                   // to open over the welcome screen, once
};

Page* page = nullptr;

// The desktop's key names from the browser's.
std::string keyName(const std::string& key)
{
    if (key.size() == 1) {
        const char c = key[0];
        if (c == ' ') return "Space";
        if ((c >= '1' && c <= '4')) return key;
        const char upper = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        if (std::string("ABCDFHPN").find(upper) != std::string::npos) return std::string(1, upper);
        return std::string();
    }
    return key == "Enter" ? key : std::string();
}

void syncToDisk()
{
    EM_ASM({
        if (Module.quizSync) Module.quizSync();
    });
}

// A script's frames are the launcher's: exactly 1/60 s each, as many per animation frame
// as the page keeps up with, drawn when a shot wants one and at the animation frame's end.
void scriptedFrames(engine::Director* director)
{
    engine::Renderer* renderer = engine::Renderer::getInstance();
    for (int i = 0; i < kScriptStepsPerFrame; ++i) {
        if (!page->script->beforeFrame(director)) {
            emscripten_cancel_main_loop();
            page->script->finish();
            syncToDisk();
            return;
        }
        const bool draw = i == kScriptStepsPerFrame - 1 || page->script->shotDue(director->getTotalFrames() + 1);
        director->setSceneDrawer(draw ? renderer : nullptr);
        page->backend.beginFrame();
        director->mainLoop(web::ScriptedPage::kFixedStep);
        page->backend.endFrame();
        director->setSceneDrawer(renderer);
        page->script->afterFrame();
        ++page->frames;
        if (page->saved) {
            page->saved = false;
            syncToDisk();
        }
        if (draw) return;
    }
}

void frame()
{
    const double startMs = emscripten_get_now();
    const float dt = static_cast<float>(std::min(startMs - page->lastMs, kMaxStepMs) / 1000.0);
    page->lastMs = startMs;
    engine::Director* director = engine::Director::getInstance();
    if (!page->backend.pollEvents() || director->hasEnded()) {
        emscripten_cancel_main_loop();
        syncToDisk();
        return;
    }
    if (page->script) {
        scriptedFrames(director);
        return;
    }
    page->backend.beginFrame();
    director->mainLoop(dt);
    page->backend.endFrame();
    ++page->frames;
    if (!page->screen.empty() && quiz_web_welcome_up()) {
        if (!openDesktopScreen(page->screen)) engine::log("page: screen=%s could not be opened", page->screen.c_str());
        page->screen.clear();
    }
    page->workMs = emscripten_get_now() - startMs;
    if (page->saved) {
        page->saved = false;
        syncToDisk();
    }
    if (page->frames == 1) {
        EM_ASM({
            if (Module.quizFirstFrame) Module.quizFirstFrame();
        });
    }
}

bool parameter(const char* name, std::string& value)
{
    char* text = quiz_js_param(name);
    if (!text) return false;
    value = text;
    std::free(text);
    return true;
}

std::uint32_t seedParameter(bool& given)
{
    char* text = quiz_js_param("seed");
    given = text != nullptr;
    if (!text) return 0;
    char* end = nullptr;
    const unsigned long seed = std::strtoul(text, &end, 10);
    given = end != text && *end == '\0';
    if (!given) engine::log("page: seed=%s is not a number, ignored", text);
    std::free(text);
    return static_cast<std::uint32_t>(seed);
}

void seedDraws()
{
    bool given = false;
    const std::uint32_t seed = seedParameter(given);
    if (!given) return;
    engine::RandomHelper::seed(seed);
    vorn::seedRandom(seed);
    // The question bank draws with SQL's random().
    if (sqlite3_initialize() != SQLITE_OK ||
        sqlite3_test_control(SQLITE_TESTCTRL_PRNG_SEED, static_cast<int>(seed), nullptr) != SQLITE_OK) {
        engine::log("page: cannot seed the question bank's random(); its draws are not reproducible");
    }
}

// The online services answer on the page's own origin (a page may only reach others that
// allow it); the deployment's environment, when it names them, wins.
void useOwnOriginForServices()
{
    char* origin = quiz_js_origin();
    if (!origin) return;
    for (const char* name : {"QUIZ_SCORE_URL", "QUIZ_LIST_GAME_URL", "QUIZ_TIME_URL"}) ::setenv(name, origin, 0);
    std::free(origin);
    std::string game;
    if (parameter("game", game)) ::setenv("QUIZ_GAME_CODE", game.c_str(), 1);
}

}  // namespace

// For the page and its tests.
extern "C" {
EMSCRIPTEN_KEEPALIVE double quiz_web_frame_ms() { return page ? page->workMs : 0.0; }
EMSCRIPTEN_KEEPALIVE double quiz_web_frames() { return page ? static_cast<double>(page->frames) : 0.0; }
EMSCRIPTEN_KEEPALIVE int quiz_web_welcome_up()
{
    engine::Node* scene = engine::Director::getInstance()->getRunningScene();
    return desktop::findNode(scene, [](engine::Node* node) { return dynamic_cast<WellcomeLayer*>(node) != nullptr; })
               ? 1
               : 0;
}
// The host calls a service's reply can reach, as the game makes them.
EMSCRIPTEN_KEEPALIVE int quiz_web_open_url(const char* url) { return NativeUtils::openURL(url ? url : "") ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void quiz_web_show_message(const char* text) { NativeUtils::showMessage(text ? text : ""); }
// One GET through the engine's HTTP client; the page's Module.quizHttpReply(code, ok,
// body length, error) hears the reply on the main thread.
EMSCRIPTEN_KEEPALIVE void quiz_web_get(const char* url)
{
    auto* request = new engine::network::HttpRequest();
    request->setRequestType(engine::network::HttpRequest::Type::GET);
    request->setUrl(url ? url : "");
    request->setResponseCallback([](engine::network::HttpClient*, engine::network::HttpResponse* response) {
        EM_ASM({ if (Module.quizHttpReply) Module.quizHttpReply($0, $1, $2, UTF8ToString($3)); },
               static_cast<int>(response->getResponseCode()), response->isSucceed() ? 1 : 0,
               static_cast<int>(response->getResponseData()->size()), response->getErrorBuffer());
    });
    engine::network::HttpClient::getInstance()->send(request);
    request->release();
}
// The running scene's visible named nodes, as the trace's dump writes them (valid until
// the next call).
EMSCRIPTEN_KEEPALIVE const char* quiz_web_dump()
{
    static std::string nodes;
    nodes = desktop::dumpNodes(engine::Director::getInstance()->getRunningScene());
    return nodes.c_str();
}
// Presses a key by the desktop's name ("A", "Enter"); 1 when it acted on something.
EMSCRIPTEN_KEEPALIVE int quiz_web_press(const char* key) { return page && page->input->press(key) ? 1 : 0; }
}

int main()
{
    // The browser always has Web Audio; SDL's own probe for a sound device is for Linux.
    ::setenv("SDL_AUDIODRIVER", "emscripten", 0);
    quiz_web_runtime_deps();
    // Owned by nobody: the application lives as long as the page.
    auto* app = new AppDelegate();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setDefaultResourceRootPath(kResources);
    files->setWritablePath(kWritable);
    page = new Page();
    // Every save ends with its rename; the copy to IndexedDB follows at the frame's end.
    engine::FileWriter::setStepHook([](engine::FileWriter::Step step, const std::string&) {
        if (step == engine::FileWriter::Step::Rename) page->saved = true;
        return 0;
    });
    seedDraws();
    parameter("screen", page->screen);
    useOwnOriginForServices();
    std::string script, trace;
    if (parameter("script", script)) {
        page->script = new web::ScriptedPage();
        if (!page->script->start(script, parameter("trace", trace) && trace == "1")) {
            page->script->finish();
            return 1;
        }
        page->script->attachLogs();
        page->script->setClock(0);
    }
    app->initGLContextAttrs();
    if (!app->applicationDidFinishLaunching()) {
        engine::log("page: the application refused to launch");
        return 1;
    }
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!view) {
        engine::log("page: the launch made no GL view");
        return 1;
    }
    page->backend.setLifecycleCallbacks([app] {
        app->applicationDidEnterBackground();
        syncToDisk();
    }, [app] { app->applicationWillEnterForeground(); });
    if (!page->backend.init(view)) {
        engine::log("page: cannot open the canvas (see the lines above)");
        return 1;
    }
    page->input = new desktop::DesktopInput(view);
    if (page->script) page->script->setInput(page->input);
    page->fit = new desktop::WindowFit(view);
    page->backend.setResizeListener([](int width, int height) { page->fit->resize(width, height); });
    page->backend.setKeyListener([](const std::string& key) {
        const std::string name = keyName(key);
        if (!name.empty()) page->input->press(name);
    });
    page->lastMs = emscripten_get_now();
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
