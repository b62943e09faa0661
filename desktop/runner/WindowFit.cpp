#include "desktop/runner/WindowFit.h"

namespace desktop {

WindowFit::WindowFit(engine::GLView* view)
    : view_(view),
      launchFrame_(view->getFrameSize()),
      design_(view->getDesignResolutionSize()),
      policy_(view->getResolutionPolicy())
{
}

void WindowFit::resize(int width, int height)
{
    if (width <= 0 || height <= 0) return;
    const engine::Size frame(static_cast<float>(width), static_cast<float>(height));
    if (frame == view_->getFrameSize()) return;
    // The launch's policy reproduces its design area at its own frame size only (fixed
    // width grows the height with the window); elsewhere the area is fitted as it is.
    const engine::ResolutionPolicy policy = frame == launchFrame_ ? policy_ : engine::ResolutionPolicy::ShowAll;
    view_->setDesignResolutionSize(design_.width, design_.height, policy);
    view_->setFrameSize(frame.width, frame.height);
}

}  // namespace desktop
