#include "engine/events/Touch.h"

namespace engine {

Touch* Touch::create(int id, const Vec2& location)
{
    auto* touch = new (std::nothrow) Touch(id, location);
    if (touch) touch->autorelease();
    return touch;
}

void Touch::moveTo(const Vec2& location)
{
    // Order matters: moving from (10, 5) to (13, 9) must leave (10, 5) here, giving a delta of (3,
    // 4).
    previous_ = location_;
    location_ = location;
}

}  // namespace engine
