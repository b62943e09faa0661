// HostCallFunc: a call-function action whose address is handed to the host as a dialog
// button's handle. It is registered while it lives, so the host's execute, retain and
// release reach it only while it exists.
#pragma once

#include <jni.h>

#include <functional>

#include "engine/actions/CallFunc.h"

namespace host {

class HostCallFunc : public engine::CallFunc {
public:
    // Autoreleased, as every create() of the engine.
    static HostCallFunc* create(std::function<void()> function);
    ~HostCallFunc() override;

    jlong getHandle() const;
    // Runs the function once, as a call-function action does when it runs.
    void execute();

private:
    HostCallFunc() = default;
};

}  // namespace host
