// RemoveSelf: an instant action that removes its target from the parent, with cleanup by
// default (which stops every action and timer of the node, the enclosing sequence
// included, so nothing after it in that sequence runs). Without cleanup the node's
// actions go on and the node can be added elsewhere.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);

    RemoveSelf* clone() const override;
    RemoveSelf* reverse() const override;
    void update(float t) override;

    bool getCleanup() const { return cleanup_; }

protected:
    RemoveSelf() = default;

private:
    bool cleanup_ = true;
};

}  // namespace engine
