// PlaySE: an instant action that plays a sound effect through the sound manager, so it
// follows the effects switch (nothing plays while effects are off).
#pragma once

#include <string>

#include "engine/actions/Action.h"

namespace action {

class PlaySE : public engine::ActionInstant {
public:
    // Autoreleased; `file` as the sound manager names effects.
    static PlaySE* create(const std::string& file);

    PlaySE* clone() const override;
    void update(float t) override;

protected:
    PlaySE() = default;
    bool init(const std::string& file);

private:
    std::string file_;
};

}  // namespace action
