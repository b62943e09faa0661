/*
 * Assigns a stored position to the node in a single update; the progress value is ignored and a
 * null target is skipped.
 */
#include "engine/actions/Place.h"

#include <new>

#include "engine/scene/Node.h"

namespace engine {

Place* Place::create(const Vec2& position)
{
    return finishCreate(new (std::nothrow) Place(), [&](Place* p) {
        p->position_ = position;
        return true;
    });
}

Place* Place::clone() const { return create(position_); }

Place* Place::reverse() const { return clone(); }

void Place::update(float)
{
    if (Node* target = getTarget()) target->setPosition(position_);
}

}  // namespace engine
