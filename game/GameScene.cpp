/*
 * Builds the play screen in layers and steers a game from start to end. The question layer and the
 * HUD are looked up by name when an event needs them, not kept as pointers, so a renamed layer
 * silently drops out of these paths. A lifeline tap in the HUD arrives at onHelp, which finds its
 * table row and runs that row's function on the question layer. A lost game passes from onGameover
 * to onFail; a won one takes its money from the question layer.
 */
#include "game/GameScene.h"

#include "action/fluxion/Fluxion.h"
#include "app/shell/Resourses.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "framework/resources/SoundManager.h"
#include "framework/ui/Blink.h"
#include "framework/ui/LayoutUtils.h"
#include "game/FailLayer.h"
#include "game/GameLayer.h"
#include "game/GameRules.h"
#include "game/GameoverLayer.h"
#include "game/HubLayer.h"
#include "game/Lifelines.h"
#include "game/Picture.h"
#include "host/NativeUtils.h"

namespace fx = action::fluxion;

namespace {

// Light images at the visible bottom centre, above the background and below the question layer.
engine::ui::ImageView* addLight(engine::Node* scene, int z)
{
    auto* light = engine::ui::ImageView::create(Resourses::image.ashome);
    light->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    light->setPosition(LayoutUtils::visibleBottomCenter());
    scene->addChild(light, z);
    return light;
}

}  // namespace

bool GameScene::init()
{
    if (!SceneBase<GameScene>::init()) return false;
    initScene(this);
    return true;
}

void GameScene::initScene(engine::Ref*)
{
    // The data file declares the rules too: a file that drifted from them is said, not obeyed.
    rules::checkDataFile();
    auto* background = picture::sprite(Resourses::image.background);
    background->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    background->setPosition(LayoutUtils::visibleBottomCenter());
    addChild(background, 1);

    if (HubLayer* hub = HubLayer::create()) addChild(hub, 100);
    // The back pointer and the name are set before the layer joins the scene. Later lookups, here
    // and in the HUD, find it only by that name. If it cannot be created, the scene still opens
    // without it.
    if (GameLayer* game = GameLayer::create()) {
        game->setGameScene(this);
        game->setName("GameLayer");
        addChild(game, 10);
    }
    NativeUtils::showBannerBottom();
    vorn::SoundManager::getInstance()->stopBgm();
}

void GameScene::onNewGame()
{
    NativeUtils::showBannerBottom();
    auto* game = dynamic_cast<GameLayer*>(getChildByName("GameLayer"));
    auto* hub = dynamic_cast<HubLayer*>(getChildByName("HubLayer"));
    if (hub) hub->updateMoney("0");
    if (game) game->newGame();
    if (hub) {
        for (const Lifeline& line : kLifelines) {
            if (auto* box = dynamic_cast<engine::ui::CheckBox*>(hub->getChildByName(line.box))) {
                // Reverses what a used lifeline leaves on its box: touch switched off and the
                // selected state.
                box->setTouchEnabled(true);
                box->setSelected(false);
            }
        }
    }
    // Taking away a leftover dialog also silences a friend's call, because its onExit stops the
    // ringback.
    if (engine::Node* help = getChildByName("HelpLayer")) help->removeFromParent();
}

void GameScene::onFail()
{
    vorn::SoundManager::getInstance()->play(Resourses::audio.out_of_time);
    if (FailLayer* dialog = FailLayer::create(this)) dialog->show(true);
}

void GameScene::onGameover(bool win)
{
    if (!win) {
        onFail();
        return;
    }
    engine::log(" Game Over");
    auto* game = dynamic_cast<GameLayer*>(getChildByName("GameLayer"));
    // Without a question layer the dialog is still made, with the amount 0.
    const int money = game ? game->money : 0;
    if (GameoverLayer* dialog = GameoverLayer::create(this, money)) dialog->show(true);
}

void GameScene::onHelp(int kind)
{
    auto* game = dynamic_cast<GameLayer*>(getChildByName("GameLayer"));
    // The old dialog goes first, even for an unknown kind, so two lifeline dialogs never share the
    // name this lookup relies on.
    if (engine::Node* help = getChildByName("HelpLayer")) help->removeFromParentAndCleanup(true);
    if (!game) return;
    if (const Lifeline* line = lifelineOfKind(kind)) line->use(*this, *game);
}

void GameScene::blikBackGround()
{
    // The lower light stays in place while the upper one blinks for 5 seconds and then removes
    // itself.
    addLight(this, 1);
    engine::ui::ImageView* flashing = addLight(this, 2);
    flashing->runAction(fx::ActionInterval<vorn::Blink>(5.0f, 5, Resourses::image.ashome, Resourses::image.asthang) >>
                        fx::Action<engine::RemoveSelf>(true));
}
