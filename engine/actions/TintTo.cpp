/*
 * Blends a node's colour channel by channel, either to a fixed colour or by signed amounts. Both
 * actions read the colour once at start and compute every frame from that value, so the rounding
 * of one frame never feeds into the next. They share channel(), which does the rounding and keeps
 * the result in range.
 */
#include "engine/actions/TintTo.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/scene/Node.h"

namespace engine {

namespace {

std::uint8_t channel(float from, float change, float t)
{
    // Rounds to the nearest whole value, halves away from zero: from 10 with a change of 5, t =
    // 0.5 gives 12.5 and so 13.
    const long value = std::lround(from + change * t);
    // The clamp must come before the cast, which would otherwise wrap: 200 plus 100 gives 300 and
    // is held at 255, where a bare cast would give 44.
    return static_cast<std::uint8_t>(std::clamp(value, 0L, 255L));
}

}  // namespace

TintTo* TintTo::create(float duration, const Color3B& color)
{
    return finishCreate(new (std::nothrow) TintTo(), [&](TintTo* a) { return a->init(duration, color); });
}

TintTo* TintTo::create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return create(duration, Color3B(r, g, b));
}

bool TintTo::init(float duration, const Color3B& color)
{
    initWithDuration(duration);
    end_ = color;
    return true;
}

TintTo* TintTo::clone() const { return create(getDuration(), end_); }

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t)
{
    Node* target = getTarget();
    if (!target) return;
    // The change is negative when a channel has to fall: from 200 to 50 it is -150, so t = 0.5
    // gives 125. At t = 1 the sum is exactly the end value, so no special case is needed.
    target->setColor(Color3B(channel(start_.r, float(end_.r) - start_.r, t),
                             channel(start_.g, float(end_.g) - start_.g, t),
                             channel(start_.b, float(end_.b) - start_.b, t)));
}

TintBy* TintBy::create(float duration, std::int16_t dr, std::int16_t dg, std::int16_t db)
{
    return finishCreate(new (std::nothrow) TintBy(), [&](TintBy* a) { return a->init(duration, dr, dg, db); });
}

bool TintBy::init(float duration, std::int16_t dr, std::int16_t dg, std::int16_t db)
{
    initWithDuration(duration);
    dr_ = dr;
    dg_ = dg;
    db_ = db;
    return true;
}

TintBy* TintBy::clone() const { return create(getDuration(), dr_, dg_, db_); }

TintBy* TintBy::reverse() const
{
    // Negating a 16-bit value yields an int, hence the casts back to the parameter type.
    return create(getDuration(), static_cast<std::int16_t>(-dr_), static_cast<std::int16_t>(-dg_),
                  static_cast<std::int16_t>(-db_));
}

void TintBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintBy::update(float t)
{
    Node* target = getTarget();
    if (!target) return;
    target->setColor(Color3B(channel(start_.r, dr_, t), channel(start_.g, dg_, t), channel(start_.b, db_, t)));
}

}  // namespace engine
