// WellcomeLayer: the controls of the welcome screen: the bouncing logo, the sound switch
// (stored under "music"), start (within the daily limit, after the intro sound) and the
// other button (the store page).
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Ref;
}

class WellcomeLayer : public engine::Layer {
public:
    // The once-scheduled start of the game.
    static constexpr const char* kDelayKey = "DELAY";

    static WellcomeLayer* create();
    bool init() override;
    void initLayer();

private:
    void onSoundChanged(bool selected);
    void onStart();
};
