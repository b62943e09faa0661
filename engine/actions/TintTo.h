// TintTo: changes the target's colour from its value at start to an absolute colour over
// the duration, through the node's colour setter (so it cascades like opacity). TintBy
// adds signed amounts per channel instead.
#pragma once

#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/base/Color.h"

namespace engine {

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    static TintTo* create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b);

    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    TintTo() = default;
    bool init(float duration, const Color3B& color);

private:
    Color3B end_;
    Color3B start_;
};

class TintBy : public ActionInterval {
public:
    // Channel amounts in -255..255; the result is kept within 0..255.
    static TintBy* create(float duration, std::int16_t dr, std::int16_t dg, std::int16_t db);

    TintBy* clone() const override;
    TintBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    TintBy() = default;
    bool init(float duration, std::int16_t dr, std::int16_t dg, std::int16_t db);

private:
    std::int16_t dr_ = 0, dg_ = 0, db_ = 0;
    Color3B start_;
};

}  // namespace engine
