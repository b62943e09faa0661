// How the game's view follows the window: the launch's design area, fitted and centred,
// and the launch's own mapping again at the launch's size.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "desktop/runner/WindowFit.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/GLView.h"

namespace {

// Each size is resized to from the one before, so the fit must be worked out from the launch
// design and not from the previous mapping.
TEST(WindowFitTest, AResizedFrameKeepsTheLaunchDesignFittedAndTheLaunchSizeGetsTheLaunchMappingBack)
{
    engine::GLView* view = engine::GLView::createWithRect("fit", engine::Rect(0, 0, 960, 640));
    // Create leaves its reference with the autorelease pool; this second one is the test's own and
    // is given back at the end.
    view->retain();
    view->setDesignResolutionSize(800, 480, engine::ResolutionPolicy::FixedWidth);
    const engine::Size design = view->getDesignResolutionSize();
    const engine::Rect launchPort = view->getViewPortRect();
    // The width scale is 960 / 800 = 1.2, and 640 / 1.2 = 533.33 comes out as 534 whole points.
    ASSERT_EQ(design, engine::Size(800.0f, 534.0f));  // the fixed width's height for 960 x 640
    desktop::WindowFit fit(view);

    struct Case {
        int width, height;
    };
    // Taller, wider and narrower than the launch, then two sizes without area. For 960x800 the
    // width decides: min(1.2, 1.498) = 1.2, leaving bars of (800 - 640.8) / 2 = 79.6 below and
    // above.
    for (const Case& c : {Case{960, 800}, Case{1400, 640}, Case{500, 900}, Case{0, 700}, Case{700, -1}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const engine::Size before = view->getFrameSize();
        fit.resize(c.width, c.height);
        // A size with a zero or negative side must leave the frame as the previous case set it.
        if (c.width <= 0 || c.height <= 0) {
            EXPECT_EQ(view->getFrameSize(), before);
            continue;
        }
        const float scale = std::min(c.width / design.width, c.height / design.height);
        EXPECT_EQ(view->getVisibleSize(), design);
        EXPECT_FLOAT_EQ(view->getScaleX(), scale);
        EXPECT_FLOAT_EQ(view->getScaleY(), scale);
        const engine::Rect port = view->getViewPortRect();
        EXPECT_FLOAT_EQ(port.origin.x, (c.width - design.width * scale) / 2.0f);
        EXPECT_FLOAT_EQ(port.origin.y, (c.height - design.height * scale) / 2.0f);
    }

    fit.resize(960, 640);
    EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::FixedWidth);
    EXPECT_EQ(view->getDesignResolutionSize(), design);
    // Fitting 800x534 into 960x640 would give min(1.2, 640 / 534) = 1.1985, so exactly 1.2 shows
    // that the launch's own mapping is back.
    EXPECT_EQ(view->getScaleX(), 1.2f);
    EXPECT_EQ(view->getViewPortRect().origin.y, launchPort.origin.y);
    EXPECT_EQ(view->getViewPortRect().size, launchPort.size);
    view->release();
    engine::AutoreleasePool::getInstance()->clear();  // the pool's reference from create
}

}  // namespace
