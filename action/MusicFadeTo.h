// MusicFadeTo: fades the background music volume of the engine's simple audio engine from
// its value at start to `volume` (0..1), linearly; with `pauseAtEnd` the music is paused
// when the action stops (at its end, or when it is removed early).
#pragma once

#include "engine/actions/Action.h"

namespace action {

class MusicFadeTo : public engine::ActionInterval {
public:
    // Autoreleased; `duration` in seconds.
    static MusicFadeTo* create(float duration, float volume, bool pauseAtEnd);

    MusicFadeTo* clone() const override;
    void startWithTarget(engine::Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    MusicFadeTo() = default;
    bool init(float duration, float volume, bool pauseAtEnd);

private:
    float from_ = 0.0f;
    float volume_ = 0.0f;
    bool pauseAtEnd_ = false;
};

}  // namespace action
