// The action builder in one include: values that stand for engine actions and compose
// into one expression handed to a node's runAction().
//
//   ActionInterval<T>(args...)  an interval action T::create(args...); .reverse() its reverse
//   Action<T>(args...)          an instant action T::create(args...)
//   a >> b, seq >> c, seq >>= c a sequence (SequentialAction), appended flat
//   a & b, par & c, par &= c    parts together (ParallelAction), appended flat
//   Repeat(part, n)             n times in a row
//   RepeatForever(part)         4,294,967,295 times, still a finite-time part
//   Ease<T>(part, extra...)     the engine's ease T over an interval part
#pragma once

#include "action/fluxion/Action.h"
#include "action/fluxion/ActionBase.h"
#include "action/fluxion/ActionInterval.h"
#include "action/fluxion/ActionIntervalBase.h"
#include "action/fluxion/ActionModifier.h"
#include "action/fluxion/Ease.h"
#include "action/fluxion/ParallelAction.h"
#include "action/fluxion/Component.h"
#include "action/fluxion/Repeat.h"
#include "action/fluxion/RepeatForever.h"
#include "action/fluxion/SequentialAction.h"
