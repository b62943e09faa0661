// WellcomeScene: the first screen of the game and the one every game returns to. It loads
// the game's resources behind a loading layer, then builds the stage (flashing lights) and
// the WellcomeLayer with the controls. Every entry starts the music and shows the banner;
// the back key shows an ad before the game manager's quit handling.
#pragma once

#include "framework/scene/SceneBase.h"

namespace engine {
class Ref;
}

class WellcomeScene : public vorn::SceneBase<WellcomeScene> {
public:
    static constexpr const char* kMessageScore = "Bạn đã ghi điểm thành công";

    void onEnter() override;
    bool init() override;
    void onBackAction() override;
    // The loading layer's completion: the stage and the controls.
    virtual void initScene(engine::Ref* unused);

    void postScoreCallBack(engine::Ref* unused);
    void listScoreCallBack(engine::Ref* unused);
};
