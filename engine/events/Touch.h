// Touch: one finger (or the mouse) from press to release, in world (design) coordinates
// with the origin at the bottom-left. The GL view owns each touch for its lifetime.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

namespace engine {

class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& location);

    int getID() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    // Movement since the previous location.
    Vec2 getDelta() const { return location_ - previous_; }

    // The view moves the touch; the previous location becomes the old current one.
    void moveTo(const Vec2& location);

private:
    Touch(int id, const Vec2& location) : id_(id), location_(location), previous_(location), start_(location) {}

    int id_;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

}  // namespace engine
