#include "app/AppDelegate.h"

#include <nlohmann/json.hpp>
#include <string>

#include "app/shell/DataUtil.h"
#include "app/shell/MultiResolution.h"
#include "bank/DatabaseManager.h"
#include "bank/QuestionEntity.h"
#include "bank/QuestionQuery.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/cache/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "framework/resources/SoundManager.h"
#include "framework/scene/SceneManager.h"
#include "game/GameScene.h"
#include "game/WellcomeScene.h"
#include "host/social/CoreEventHandler.h"
#include "host/social/ProfileEventHandler.h"
#include "quiz/BuildSettings.h"

namespace {

using QuestionBank = DatabaseManager<QuestionEntity>;

constexpr const char* kSearchPaths[] = {"fonts", "musics", "images", "images/ui01", "effects"};

// Compact JSON for the launch log, cut to a bounded prefix.
std::string compact(const nlohmann::json& value)
{
    return vorn::context::dumpForLog(value);
}

}  // namespace

AppDelegate::AppDelegate()
{
    // Profile handler first, then core handler; both live (and stay subscribed) for the
    // life of the process, so they are never freed.
    profileEventHandler_ = new ProfileEventHandler();
    coreEventHandler_ = new CoreEventHandler();
}

AppDelegate::~AppDelegate() = default;

void AppDelegate::initGLContextAttrs()
{
    engine::GLContextAttrs attrs;
    attrs.red = 8;
    attrs.green = 8;
    attrs.blue = 8;
    attrs.alpha = 8;
    attrs.depth = 24;
    attrs.stencil = 8;
    engine::GLView::setGLContextAttrs(attrs);
}

bool AppDelegate::applicationDidFinishLaunching()
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    engine::Director* director = engine::Director::getInstance();

    // 1. The key first: every scrambled file read below needs it. It is never logged.
    files->setKey(quiz::settings::kDataKey);

    // 2-3. The data files, with the language stored by the run before this one.
    vorn::context::DataUtil::getInstance()->loadData();
    engine::log("config %s ", compact(vorn::context::config).c_str());
    engine::log("data %s ", compact(vorn::context::data).c_str());
    engine::log("lang %s ", compact(vorn::context::lang).c_str());

    // 4. A host that made its own view keeps it.
    if (!director->getOpenGLView()) director->setOpenGLView(engine::GLView::create(kViewName));

    // 5. The texture key, part 0 first. A secret as well: never logged.
    for (int part = 0; part < 4; ++part) engine::TextureCache::setTextureKey(quiz::settings::kTextureKey[part], part);

    // 6. Every later launch reads "en" (the language of this run was chosen in step 2).
    settings->setStringForKey("LANG", "en");

    // 7. One stored switch for music and effects; off until the player turns it on.
    const bool music = settings->getBoolForKey("music", false);
    vorn::SoundManager* sound = vorn::SoundManager::getInstance();
    sound->enableBgm(music);
    sound->enableEffect(music);

    // 8. Making the bank copies the database on the first run; a failure only logs.
    QuestionBank* bank = QuestionBank::getInstance();
    bank->connectDB();

    // 9. Appended after whatever the host searches already, in this order.
    vorn::MultiResolution* resolution = vorn::MultiResolution::getInstance();
    for (const char* path : kSearchPaths) resolution->addSearchPath(path);

    // 10. Landscape 800 x 480, the width kept; resources at scale 1.
    resolution->designSize = engine::Size(800.0f, 480.0f);
    resolution->contentScaleDivisor = 1.0f;
    resolution->policy = static_cast<int>(engine::ResolutionPolicy::FixedWidth);
    resolution->resolve();

    // 11. Made on demand; a type registered before keeps its id.
    vorn::SceneManager* scenes = vorn::SceneManager::getInstance();
    scenes->registerScene<WellcomeScene>(true);
    scenes->registerScene<GameScene>(true);

    // 12. The probe: one level-1 question in the probe language; its row is not used.
    if (bank->sqlPrepare(questionQuery(bank->getTableName(), 1, kProbeQuestionLanguage)).empty()) {
        engine::log("launch probe: level-1 question of language %d missing from the bank", kProbeQuestionLanguage);
    }

    // 13. Making the welcome scene starts its loading layer.
    if (WellcomeScene* welcome = scenes->getScene<WellcomeScene>()) {
        director->runWithScene(welcome->getScene());
    } else {
        engine::log("launch: the welcome scene could not be made; nothing runs");
    }
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    engine::Director::getInstance()->stopAnimation();
    vorn::SoundManager* sound = vorn::SoundManager::getInstance();
    sound->pauseAll();
    // pauseAll() covers the effects only; music must not go on playing behind the home screen.
    musicPausedByBackground_ = engine::SimpleAudioEngine::getInstance()->isBackgroundMusicPlaying();
    if (musicPausedByBackground_) sound->pauseBgm();
}

void AppDelegate::applicationWillEnterForeground()
{
    engine::Director::getInstance()->startAnimation();
    vorn::SoundManager* sound = vorn::SoundManager::getInstance();
    sound->resumeAll();
    if (musicPausedByBackground_) sound->resumeBgm();
    musicPausedByBackground_ = false;
}
