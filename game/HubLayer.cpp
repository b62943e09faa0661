/*
 * Lays out the lifeline boxes and the money label, and decides whether a tapped lifeline may be
 * used. Boxes and label are found again by name, which is how updateMoney, lockLifelines and
 * GameScene::onNewGame reach them. A tap goes to onLifelineChanged, which asks the question layer,
 * through the parent scene, whether an answer is selected. The layer must therefore be a direct
 * child of a GameScene for its lifelines to work.
 */
#include "game/HubLayer.h"

#include <cstddef>

#include "app/shell/Resourses.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/CheckBox.h"
#include "framework/ui/CheckFactory.h"
#include "framework/ui/LayoutUtils.h"
#include "framework/ui/UIUtils.h"
#include "game/GameLayer.h"
#include "game/GameScene.h"
#include "game/Lifelines.h"
#include "game/Picture.h"
#include "host/NativeUtils.h"

const char* const HubLayer::kRefusal =
    "Bạn đã chọn đáp án rồi!. Chức năng này chỉ có tác dụng khi chưa chọn đáp án!. ";

namespace {

// The boxes from the visible top-right corner leftwards, in the lifelines' order.
constexpr float kRightMargin = 10.0f;
// Distance between the right edges of neighbouring boxes, not the gap between them.
constexpr float kBoxSpacing = 90.0f;

}  // namespace

HubLayer* HubLayer::create()
{
    return engine::createWithInit<HubLayer>();
}

bool HubLayer::init()
{
    if (!engine::Layer::init()) return false;
    initLayer();
    setName("HubLayer");
    return true;
}

void HubLayer::initLayer()
{
    for (std::size_t i = 0; i < kLifelines.size(); ++i) {
        const Lifeline& line = kLifelines[i];
        const int kind = line.kind;
        // Offsets from the right edge run -10, -100, -190 and -280 for the four rows.
        const float x = -kRightMargin - kBoxSpacing * static_cast<float>(i);
        const engine::Vec2 at = LayoutUtils::visibleTopRight() + engine::Vec2(x, 0);
        vorn::addCheckBox(
            this, line.picture, line.usedPicture, engine::Vec2(1, 1), at,
            [this, kind](engine::Ref* sender, engine::ui::CheckBox::EventType) {
                // The kind is captured by value, so each box keeps its own after the loop has
                // moved on.
                onLifelineChanged(static_cast<engine::ui::CheckBox*>(sender), kind);
            },
            line.box, vorn::TextureType::Local);
    }
    auto* tab = picture::sprite(Resourses::image.tabmonet);
    tab->setAnchorPoint(engine::Vec2(0, 1));
    tab->setPosition(LayoutUtils::visibleTopLeft() + engine::Vec2(5, -2));
    addChild(tab);
    engine::Label* money = vorn::UIUtils::createLabel("0", "arialbd.ttf", 20, engine::Vec2(0, 0));
    // The boxes and the tab are already in place; without the label, updateMoney finds nothing and
    // does nothing.
    if (!money) return;  // null without its font (logged by the label)
    money->setTextColor(engine::Color4B::WHITE);
    money->setPosition(tab->getPosition() + engine::Vec2(10, -20));
    money->setName("money");
    addChild(money);
}

void HubLayer::lockLifelines()
{
    for (const Lifeline& line : kLifelines) {
        if (auto* box = dynamic_cast<engine::ui::CheckBox*>(getChildByName(line.box))) box->setTouchEnabled(false);
    }
}

void HubLayer::updateMoney(const std::string& text)
{
    if (auto* money = dynamic_cast<engine::Label*>(getChildByName("money"))) money->setString(text);
}

// A lifeline counts only while no answer is selected; then its box stays selected and
// untouchable until the next game. Afterwards the tap is undone and refused.
void HubLayer::onLifelineChanged(engine::ui::CheckBox* box, int kind)
{
    auto* scene = dynamic_cast<GameScene*>(getParent());
    auto* game = scene ? dynamic_cast<GameLayer*>(scene->getChildByName("GameLayer")) : nullptr;
    // Outside a GameScene, or before its question layer exists, the tap has no effect beyond the
    // box's own change.
    if (!game || !box) return;
    // The value -1 stands for no answer selected yet.
    if (game->selectedAnswer == -1) {
        if (box->isSelected()) scene->onHelp(kind);
        box->setTouchEnabled(false);
        return;
    }
    // Takes back the selection the tap made; touch stays enabled, so each further tap brings the
    // message again.
    box->setSelected(false);
    NativeUtils::showMessage(kRefusal);
}
