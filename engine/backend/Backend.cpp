/*
 * Lets a backend without pixel readback or a window skip these overrides: rgba stays unwritten,
 * callbacks are dropped.
 */
#include "engine/backend/Backend.h"

namespace engine {

bool Backend::readFramePixel(int, int, unsigned char[4]) const
{
    return false;
}

void Backend::setIcon(const Image&) {}

void Backend::setResizable(std::function<void(int, int)>) {}

void Backend::setLifecycleCallbacks(std::function<void()>, std::function<void()>) {}

}  // namespace engine
