/*
 * Fills and runs the dialogs that end a game. A dialog first calls addPicture and hands the
 * result, null included, to addButtonsAndOpen, which parks the two buttons out of view and brings
 * them in by name once the picture has finished its spin. Replay either restarts the game scene
 * and removes the dialog, or, with the day's games used up, leaves both to the callbacks of the
 * video offer.
 */
#include "game/EndDialog.h"

#include <utility>

#include "action/x/SlideInBottom.h"
#include "action/fluxion/Fluxion.h"
#include "app/shell/Resourses.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/scene/Sprite.h"
#include "framework/scene/SceneManager.h"
#include "framework/ui/BaseDialogLayer.h"
#include "framework/ui/LayoutUtils.h"
#include "framework/ui/Utils.h"
#include "game/DailyLimit.h"
#include "game/GameScene.h"
#include "game/Picture.h"
#include "host/NativeUtils.h"

namespace endDialog {

namespace fx = action::fluxion;

namespace {

const engine::Vec2 kMiddle(0.5f, 0.5f);

// Finds the buttons by name, so one that could not be made is skipped. On a view 480 wide they are
// placed at x 120 and 360.
void slideButtonsIn(BaseDialogLayer* dialog)
{
    const engine::Size visible = LayoutUtils::visibleSize();
    const float xs[] = {visible.width / 4.0f, 3.0f * visible.width / 4.0f};
    const char* names[] = {kReplayName, kQuitName};
    for (int i = 0; i < 2; ++i) {
        engine::Node* button = dialog->getChildByName(names[i]);
        if (!button) continue;
        button->setPosition(engine::Vec2(xs[i], 100.0f));
        button->runAction(action::x::slideIn::bottom(0.3f));
    }
}

// Leaves the game scene's dialog for a new game on the same scene.
void closeForNewGame(BaseDialogLayer* dialog)
{
    LayoutUtils::holdInCurrentFrame(dialog);  // its own button may be running this
    dialog->removeFromParent();
    NativeUtils::showBannerBottom();
}

}  // namespace

engine::Node* addPicture(BaseDialogLayer* dialog, const std::string& image)
{
    // A missing picture leaves an empty one, so the dialog opens on its usual timing.
    engine::Sprite* picture = picture::sprite(image);
    if (!picture) return nullptr;
    picture->setPosition(LayoutUtils::visibleCenter());
    dialog->addChild(picture);
    picture->setScale(0.0f);
    return picture;
}

void addButtonsAndOpen(BaseDialogLayer* dialog, engine::Node* picture, std::function<void()> onQuit)
{
    const engine::Size visible = LayoutUtils::visibleSize();
    engine::ui::Button* again =
        vorn::Utils::addButtonText(dialog, "btn_replay", kMiddle, engine::Vec2(visible.width / 4.0f, -visible.height),
                                   [dialog](engine::Ref*) { replay(dialog); });
    if (again) again->setName(kReplayName);
    engine::ui::Button* quit = vorn::Utils::addButtonText(
        dialog, "btn_quit", kMiddle, engine::Vec2(3.0f * visible.width / 4.0f, -visible.height),
        [onQuit = std::move(onQuit)](engine::Ref*) {
            if (onQuit) onQuit();
        });
    if (quit) quit->setName(kQuitName);

    // Without a picture there is no spin whose end could bring the buttons in, so they come at
    // once; otherwise they would stay a full view height below the edge.
    if (!picture) {
        slideButtonsIn(dialog);
        return;
    }
    // Zoom and turn run together, so the buttons wait for the longer of the two, 0.5 seconds.
    auto spin = fx::ActionInterval<engine::ScaleTo>(0.4f, 1.0f) & fx::ActionInterval<engine::RotateBy>(0.5f, 360.0f);
    picture->runAction(spin >> fx::Action<engine::CallFunc>([dialog] { slideButtonsIn(dialog); }));
}

void replay(BaseDialogLayer* dialog)
{
    GameScene* scene = vorn::SceneManager::getInstance()->getScene<GameScene>();
    if (daily::limitReached()) {
        // The dialog stays open under the offer: Cancel leaves it as it was, and a rewarded video
        // starts the game first and then closes the dialog through afterClose.
        daily::offerVideo(
            dialog,
            [scene] {
                if (scene) scene->onNewGame();
            },
            [dialog] { closeForNewGame(dialog); });
        return;
    }
    if (scene) scene->onNewGame();
    closeForNewGame(dialog);
}

}  // namespace endDialog
