/*
 * Brings up the welcome screen in two steps. init shows a plain background and starts the loading
 * layer, whose callback runs initScene to add the stage and the controls on top. Music and banner
 * belong to onEnter, which also runs when the player comes back to an existing scene, while init
 * runs once.
 */
#include "game/WellcomeScene.h"

#include "app/shell/Resourses.h"
#include "engine/actions/RepeatForever.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "framework/resources/LoadResourceLayer.h"
#include "framework/resources/SoundManager.h"
#include "framework/ui/Blink.h"
#include "framework/ui/LayoutUtils.h"
#include "game/Picture.h"
#include "game/WellcomeLayer.h"
#include "host/NativeUtils.h"

namespace {

// Anchored at the middle of its lower edge, a picture stands centred on the bottom of the visible
// area.
const engine::Vec2 kMiddleBottom(0.5f, 0.0f);

engine::ui::ImageView* addStageImage(engine::Node* parent, const char* image)
{
    engine::ui::ImageView* view = engine::ui::ImageView::create(image);
    // Nothing is added when the view cannot be made; the caller then leaves out whatever depends
    // on it.
    if (!view) return nullptr;
    view->setAnchorPoint(kMiddleBottom);
    view->setPosition(LayoutUtils::visibleBottomCenter());
    parent->addChild(view);
    return view;
}

}  // namespace

bool WellcomeScene::init()
{
    if (!SceneBase<WellcomeScene>::init()) return false;
    NativeUtils::showBannerBottom();
    if (engine::Sprite* background = picture::sprite(Resourses::image.background)) {
        background->setAnchorPoint(kMiddleBottom);
        background->setPosition(LayoutUtils::visibleBottomCenter());
        addChild(background);
    }
    if (vorn::LoadResourceLayer* loading = vorn::LoadResourceLayer::create("", "")) {
        // The callback is set and the layer added before startLoad, so even a load that finishes
        // at once finds both in place. The controls are created only through this callback.
        loading->setCallBack([this](engine::Ref* layer) { initScene(layer); });
        addChild(loading);
        loading->startLoad();
    }
    return true;
}

void WellcomeScene::initScene(engine::Ref*)
{
    addStageImage(this, Resourses::image.background);
    if (engine::ui::ImageView* lights = addStageImage(this, Resourses::image.ashome)) {
        auto* blink = vorn::Blink::create(5.0f, 5, Resourses::image.ashome, Resourses::image.asthang);
        lights->runAction(engine::RepeatForever::create(blink));
    }
    // Order 3 keeps the controls above the stage images, which are added with the default order.
    if (WellcomeLayer* controls = WellcomeLayer::create()) addChild(controls, 3);
}

void WellcomeScene::onEnter()
{
    SceneBase<WellcomeScene>::onEnter();
    vorn::SoundManager::getInstance()->playBgm(Resourses::audio.background_music, false);
    NativeUtils::showBannerBottom();
}

void WellcomeScene::onBackAction()
{
    // The ad is requested first because the base handling may leave the screen.
    NativeUtils::showAd();
    SceneBase<WellcomeScene>::onBackAction();
}

void WellcomeScene::postScoreCallBack(engine::Ref*) { NativeUtils::showMessage(kMessageScore); }

void WellcomeScene::listScoreCallBack(engine::Ref*) { NativeUtils::showMessage(kMessageScore); }
