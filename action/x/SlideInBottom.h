// action::x::slideIn: ready-made slide-ins as builder values.
#pragma once

#include "action/SlideIn.h"
#include "action/fluxion/ActionInterval.h"

namespace action::x::slideIn {

// Rises from one visible-area height below into place over `duration` seconds.
fluxion::ActionInterval<SlideIn> bottom(float duration);

}  // namespace action::x::slideIn
