/*
 * Builds the closing dialog for an amount of money and attaches it to the parent scene. create
 * runs init, which fills the dialog before adding it to the parent and showing it. The buttons
 * come from the endDialog helpers, and quitting switches to the welcome scene.
 */
#include "game/GameoverLayer.h"

#include <new>
#include <string>

#include "app/shell/Resourses.h"
#include "engine/base/Size.h"
#include "engine/text/Label.h"
#include "framework/scene/SceneManager.h"
#include "game/EndDialog.h"
#include "game/WellcomeScene.h"
#include "host/NativeUtils.h"

GameoverLayer* GameoverLayer::create(engine::Node* parent, int money)
{
    return engine::finishCreate(new (std::nothrow) GameoverLayer(),
                                [&](GameoverLayer* layer) { return layer->init(parent, money); });
}

bool GameoverLayer::init(engine::Node* parent, int money)
{
    if (!BaseDialogLayer::init("", "", engine::Size::ZERO)) return false;
    initLayer(money);
    setName("GameoverLayer");
    // At 100000 the dialog lies above the HUD, which GameScene adds at 100, and the question layer
    // at 10.
    if (parent) parent->addChild(this, kZOrder);
    show(true);
    return true;
}

void GameoverLayer::initLayer(int money)
{
    // A null picture costs only the amount: the buttons and the ad still follow.
    engine::Node* picture = endDialog::addPicture(this, Resourses::image.sec);
    if (picture) {
        engine::Label* amount = engine::Label::createWithTTF(std::to_string(money), Resourses::font.arialbd, 25.0f,
                                                             engine::Size::ZERO, engine::TextHAlignment::LEFT,
                                                             engine::TextVAlignment::TOP);
        if (amount) {
            amount->setTextColor(engine::Color4B(0, 0, 0, 255));
            const engine::Size size = picture->getContentSize();
            // The label is a child of the picture, so this is in the picture's own space: a 400 by
            // 300 picture gives (200, 90).
            amount->setPosition(engine::Vec2(size.width / 2.0f, size.height / 2.0f - 60.0f));
            picture->addChild(amount);
        }
    }
    endDialog::addButtonsAndOpen(this, picture, [this] { onQuit(); });
    NativeUtils::showAd();
}

void GameoverLayer::onQuit()
{
    // This dialog showed its ad when it opened.
    vorn::SceneManager::getInstance()->switchScene<WellcomeScene>(vorn::TILE_FADE, true);
}
