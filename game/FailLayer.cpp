/*
 * Builds and shows the lose dialog, which GameLayer::afterVerdict opens when a wrong answer ends a
 * game with no money won. init makes the base dialog, fills it through initLayer, joins the parent
 * and only then shows it.
 */
#include "game/FailLayer.h"

#include <new>

#include "app/shell/Resourses.h"
#include "engine/base/Size.h"
#include "framework/scene/SceneManager.h"
#include "game/EndDialog.h"
#include "game/WellcomeScene.h"
#include "host/NativeUtils.h"

FailLayer* FailLayer::create(engine::Node* parent)
{
    return engine::finishCreate(new (std::nothrow) FailLayer(),
                                [&](FailLayer* layer) { return layer->init(parent); });
}

bool FailLayer::init(engine::Node* parent)
{
    // A failed base stops here, before a picture or button is added and before the parent holds
    // the dialog.
    if (!BaseDialogLayer::init("", "", engine::Size::ZERO)) return false;
    initLayer();
    setName("FailLayer");
    if (parent) parent->addChild(this, kZOrder);
    show(true);
    return true;
}

void FailLayer::initLayer()
{
    engine::Node* picture = endDialog::addPicture(this, Resourses::image.lose);
    endDialog::addButtonsAndOpen(this, picture, [this] { onQuit(); });
}

void FailLayer::onQuit()
{
    // The switch drops the game scene and this dialog with it: nothing of this runs after.
    vorn::SceneManager::getInstance()->switchScene<WellcomeScene>(vorn::TILE_FADE, true);
    NativeUtils::showAd();
}
