/*
 * Opens an online dialog by name over the director's running scene: the name and the scene are
 * checked first, then the shared button frames are added, and after that makeScreen builds the
 * dialog that gets shown.
 */
#include "game/DesktopScreens.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/online/HighScoreInputLayer.h"
#include "framework/online/HighScoreLayer.h"
#include "framework/online/ListGameLayer.h"
#include "framework/online/OnlineFrames.h"

namespace {

constexpr int kDialogZOrder = 1000;

// Returns the dialog already attached to the scene, or null when its create failed or the name is
// not listed. A new name has to be added both here and to the check in openDesktopScreen.
BaseDialogLayer* makeScreen(const std::string& name, engine::Scene* scene)
{
    if (name == "highscore") {
        HighScoreLayer* layer = HighScoreLayer::create(scene);
        if (layer) scene->addChild(layer, kDialogZOrder);
        return layer;
    }
    if (name == "highscore-input") {
        HighScoreInputLayer* layer = HighScoreInputLayer::create(scene);
        if (layer) scene->addChild(layer, kDialogZOrder);
        return layer;
    }
    if (name == "more-games") return ListGameLayer::create(scene);  // adds itself
    return nullptr;
}

}  // namespace

bool openDesktopScreen(const std::string& name)
{
    if (name != "highscore" && name != "highscore-input" && name != "more-games") {
        engine::log("openDesktopScreen: unknown screen %s", name.c_str());
        return false;
    }
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) {
        engine::log("openDesktopScreen: no running scene for %s", name.c_str());
        return false;
    }
    vorn::online::addOnlineButtonFrames();
    BaseDialogLayer* dialog = makeScreen(name, scene);
    if (!dialog) {
        engine::log("openDesktopScreen: cannot make %s", name.c_str());
        return false;
    }
    dialog->show(true);  // removed from the scene when closed
    return true;
}
