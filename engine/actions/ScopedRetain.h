// ScopedRetain: holds one reference on a Ref for the length of a scope. Composite actions
// use it while they call into parts, because a part's callback may stop the composite and
// drop the last outside reference to it.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class ScopedRetain {
public:
    explicit ScopedRetain(Ref* object) : object_(object)
    {
        if (object_) object_->retain();
    }
    ~ScopedRetain()
    {
        if (object_) object_->release();
    }
    ScopedRetain(const ScopedRetain&) = delete;
    ScopedRetain& operator=(const ScopedRetain&) = delete;

private:
    Ref* object_;
};

}  // namespace engine
