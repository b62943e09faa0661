// HubLayer: the head-up display of the game scene: the money won in the top-left corner and
// a check box for each lifeline (kLifelines: "help0" to "help3") in the top-right corner. A
// lifeline goes through the scene (GameScene::onHelp) only while no answer is selected; a
// used one stays selected and untouchable until the next game.
#pragma once

#include <string>

#include "engine/scene/Layer.h"

namespace engine {
namespace ui {
class CheckBox;
}
}  // namespace engine

class HubLayer : public engine::Layer {
public:
    static HubLayer* create();
    bool init() override;

    void initLayer();
    void updateMoney(const std::string& text);
    void updateTime(const std::string&) {}
    // Makes the lifeline boxes untouchable, as they are; GameScene::onNewGame frees them.
    void lockLifelines();

    static const char* const kRefusal;

private:
    void onLifelineChanged(engine::ui::CheckBox* box, int kind);
};
