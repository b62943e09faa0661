// action::x::animate: a frame animation of numbered sprite frames looping on a sprite. The
// animations are shared through the engine's animation cache, keyed by format, start,
// count and whole frame rate, for the rest of the run.
#pragma once

#include <string>

#include "action/fluxion/RepeatForever.h"

namespace action::x {

// Frames format % i for i in [start, start + count) at framesPerSecond, repeated
// 4,294,967,295 times.
action::fluxion::RepeatForever animate(const std::string& format, int start, int count, float framesPerSecond);

}  // namespace action::x
