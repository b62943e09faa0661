// WindowFit: how the game's view follows the desktop window's size. Scenes lay themselves
// out once, over the design area the launch chose, so a resized window keeps that area:
// scaled uniformly to fit the window and centred in it, with borders where the aspect
// differs. The picture and the touch mapping stay those of the launch; back at the
// launch's size the launch's own mapping returns. Main thread; the view is not owned.
#pragma once

#include "engine/base/Size.h"
#include "engine/scene/GLView.h"

namespace desktop {

class WindowFit {
public:
    // Remembers the view's frame, design area and policy as they are now.
    explicit WindowFit(engine::GLView* view);

    // The window's drawable is now `width` x `height` pixels; others are ignored.
    void resize(int width, int height);

private:
    engine::GLView* view_;
    engine::Size launchFrame_;
    engine::Size design_;
    engine::ResolutionPolicy policy_;
};

}  // namespace desktop
