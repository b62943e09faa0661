// SequentialAction: parts run one after the other, as one engine sequence. The value owns
// a flat list of engine actions; appending adds to that list, so a sequence of n parts is
// one engine sequence of n actions, not a nest of pairs.
//
//   box->runAction(ActionInterval<engine::ScaleTo>(0.2f, 1.0f, 0.0f)
//                  >> ActionInterval<engine::DelayTime>(0.1f)
//                  >> Action<engine::CallFunc>([this] { showQuestion(); }));
//
// `a >> b` makes a sequence of two parts; `seq >> c` on a sequence being built (an
// rvalue) and `seq >>= c` on a named one append; a sequence written as a part of another
// composite (a parallel, or a named sequence on the left of >>) is converted first and
// becomes one action in the outer list. Parts are builder values or engine action
// pointers; null ones are left out.
//
// Ownership: the list retains every action added and releases them with the value. Each
// conversion makes a new engine sequence (autoreleased) over the same part actions.
#pragma once

#include "action/fluxion/ActionIntervalBase.h"
#include "action/fluxion/PartList.h"
#include "engine/actions/Sequence.h"

namespace action::fluxion {

class SequentialAction : public ActionIntervalBase {
public:
    SequentialAction() = default;
    // The parts in order, each added with addAction.
    template <class... More>
    SequentialAction(Component first, Component second, const More&... more)
    {
        append(first);
        append(second);
        (append(Component(more)), ...);
    }
    SequentialAction(SequentialAction&&) = default;
    SequentialAction& operator=(SequentialAction&&) = default;

    // One more part at the end of the same list.
    SequentialAction& append(Component part);
    SequentialAction& operator>>=(Component part) { return append(part); }

    operator engine::FiniteTimeAction*() const override;
    operator engine::ActionInterval*() const override;
    // A new engine sequence over the list (never null; empty when the list is).
    engine::Sequence* toSequence() const;

    const std::vector<engine::FiniteTimeAction*>& parts() const { return list_.items(); }

private:
    PartList list_;
};

// Two parts in sequence.
SequentialAction operator>>(Component first, Component second);
// Appends to a sequence being built, so a >> b >> c is one list of three.
SequentialAction operator>>(SequentialAction&& sequence, Component next);

}  // namespace action::fluxion
