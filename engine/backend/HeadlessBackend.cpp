/*
 * Runs the frame loop without drawing: endFrame() counts a frame only if beginFrame() opened it,
 * init() restarts the count, and shutdown() drops the view, after which pollEvents() answers
 * false.
 */
#include "engine/backend/HeadlessBackend.h"

#include "engine/base/Log.h"

namespace engine {

bool HeadlessBackend::init(GLView* view)
{
    if (!view) {
        log("HeadlessBackend: no view");
        return false;
    }
    view_ = view;
    quitRequested_ = false;
    presentedFrames_ = 0;
    return true;
}

void HeadlessBackend::beginFrame()
{
    inFrame_ = true;
}

void HeadlessBackend::endFrame()
{
    if (!inFrame_) {
        log("HeadlessBackend: endFrame without beginFrame");
        return;
    }
    inFrame_ = false;
    ++presentedFrames_;
}

void HeadlessBackend::shutdown()
{
    view_ = nullptr;
    inFrame_ = false;
}

}  // namespace engine
