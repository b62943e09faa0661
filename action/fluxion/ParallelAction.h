// ParallelAction: parts run together, as one engine spawn (it lasts as long as the longest
// part). The value owns a flat list of engine actions; appending adds to that list.
//
//   sprite->runAction((ActionInterval<engine::ScaleTo>(0.4f, 1.0f) & ActionInterval<engine::FadeIn>(0.4f))
//                     >> ActionInterval<engine::DelayTime>(3.0f)
//                     >> Action<engine::CallFunc>([this] { close(); }));
//
// `a & b` makes a parallel of two parts; `par & c` on a parallel being built (an rvalue)
// and `par &= c` on a named one append. `>>` binds tighter than `&`, so `a >> b & c` runs
// the sequence a, b alongside c. A parallel written as a part of another composite is
// converted first and becomes one action in the outer list. Parts are builder values or
// engine action pointers; null ones are left out.
//
// Ownership: the list retains every action added and releases them with the value. Each
// conversion makes a new engine spawn (autoreleased) over the same part actions.
#pragma once

#include "action/fluxion/ActionIntervalBase.h"
#include "action/fluxion/PartList.h"
#include "engine/actions/Spawn.h"

namespace action::fluxion {

class ParallelAction : public ActionIntervalBase {
public:
    ParallelAction() = default;
    // The parts in order, each added with addAction.
    template <class... More>
    ParallelAction(Component first, Component second, const More&... more)
    {
        append(first);
        append(second);
        (append(Component(more)), ...);
    }
    ParallelAction(ParallelAction&&) = default;
    ParallelAction& operator=(ParallelAction&&) = default;

    // One more part at the end of the same list.
    ParallelAction& append(Component part);
    ParallelAction& operator&=(Component part) { return append(part); }

    operator engine::FiniteTimeAction*() const override;
    operator engine::ActionInterval*() const override;
    // A new engine spawn over the list (never null; empty when the list is).
    engine::Spawn* toSpawn() const;

    const std::vector<engine::FiniteTimeAction*>& parts() const { return list_.items(); }

private:
    PartList list_;
};

// Two parts together.
ParallelAction operator&(Component first, Component second);
// Appends to a parallel being built, so a & b & c is one list of three.
ParallelAction operator&(ParallelAction&& parallel, Component next);

}  // namespace action::fluxion
