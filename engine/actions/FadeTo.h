// FadeTo: changes the target's opacity (0..255) from its value at start to an absolute
// value over the duration, through the node's opacity setter, so that it cascades to
// children that inherit opacity. FadeIn and FadeOut fade to 255 and to 0.
#pragma once

#include <cstdint>

#include "engine/actions/Action.h"

namespace engine {

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);

    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo() = default;
    bool init(float duration, std::uint8_t opacity);

    std::uint8_t end_ = 255;
    std::uint8_t start_ = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

    FadeIn* clone() const override;
    // A fade-out of the same duration.
    FadeTo* reverse() const override;

protected:
    FadeIn() = default;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

    FadeOut* clone() const override;
    // A fade-in of the same duration.
    FadeTo* reverse() const override;

protected:
    FadeOut() = default;
};

}  // namespace engine
