/*
 * Checks how the view maps a fixed design size onto frames of other shapes. One table of frames,
 * designs and policies feeds two tests: the first compares the visible area and its origin, the
 * second converts points between frame and design space. Each row gets its own engine harness, so
 * no view state carries over between rows. Separate tests cover the letterboxed viewport and the
 * context attributes.
 */
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

namespace {

using engine::ResolutionPolicy;
using engine::Size;
using engine::Vec2;

struct PolicyCase {
    const char* what;
    Size frame, design;
    ResolutionPolicy policy;
    // Expected visible size and origin are in design units, not frame pixels.
    Size visible;
    Vec2 origin;
};

// Fixed width scales 1280 / 800 = 1.6, so the height is 720 / 1.6 = 450. Fixed height scales 720 /
// 480 = 1.5, and 1280 / 1.5 = 853.3 rounds up to 854. No-border takes the larger scale, 1.6, and
// shows 450 of 480 units, cutting (480 - 450) / 2 = 15 from the bottom, hence the origin.
const PolicyCase kCases[] = {
    {"landscape 16:9, fixed width", {1280, 720}, {800, 480}, ResolutionPolicy::FixedWidth, {800, 450}, {0, 0}},
    {"landscape 16:9, fixed height", {1280, 720}, {800, 480}, ResolutionPolicy::FixedHeight, {854, 480}, {0, 0}},
    {"portrait frame, fixed width", {720, 1280}, {800, 480}, ResolutionPolicy::FixedWidth, {800, 1423}, {0, 0}},
    {"same aspect", {1600, 960}, {800, 480}, ResolutionPolicy::FixedWidth, {800, 480}, {0, 0}},
    {"wide phone, fixed width", {2400, 1080}, {800, 480}, ResolutionPolicy::FixedWidth, {800, 360}, {0, 0}},
    {"4:3 tablet, fixed width", {1024, 768}, {800, 480}, ResolutionPolicy::FixedWidth, {800, 600}, {0, 0}},
    {"no border crops", {1280, 720}, {800, 480}, ResolutionPolicy::NoBorder, {800, 450}, {0, 15}},
    {"show all shows the design", {1280, 720}, {800, 480}, ResolutionPolicy::ShowAll, {800, 480}, {0, 0}},
    {"exact fit stretches", {1280, 720}, {800, 480}, ResolutionPolicy::ExactFit, {800, 480}, {0, 0}},
};

TEST(GLView, VisibleSizeAndOriginForFramesAndPolicies)
{
    for (const PolicyCase& c : kCases) {
        testing_support::EngineHarness harness({c.frame, c.design, c.policy});
        engine::Director* director = harness.director();
        const Size visible = director->getVisibleSize();
        const Vec2 origin = director->getVisibleOrigin();
        EXPECT_NEAR(visible.width, c.visible.width, 1e-3f) << c.what;
        EXPECT_NEAR(visible.height, c.visible.height, 1e-3f) << c.what;
        EXPECT_NEAR(origin.x, c.origin.x, 1e-3f) << c.what;
        EXPECT_NEAR(origin.y, c.origin.y, 1e-3f) << c.what;
        // Compared exactly, since the scene should take the view's size as it is and not compute
        // its own.
        EXPECT_EQ(engine::Scene::create()->getContentSize(), visible) << c.what;
    }
}

TEST(GLView, FrameAndDesignPointsConvertBothWays)
{
    for (const PolicyCase& c : kCases) {
        testing_support::EngineHarness harness({c.frame, c.design, c.policy});
        engine::GLView* view = harness.view();
        // The visible rectangle's corners land on the frame's corners (top-left origin).
        const Vec2 origin = view->getVisibleOrigin();
        const Size visible = view->getVisibleSize();
        // Design y grows upwards and frame y downwards, so the bottom-left corner is expected at y
        // = frame height and the top-right one at y = 0.
        const Vec2 bottomLeft = view->convertDesignToFrame(origin);
        const Vec2 topRight = view->convertDesignToFrame(origin + Vec2(visible.width, visible.height));
        // (Within a pixel: fixed policies round the adjusted design side up.)
        if (c.policy != ResolutionPolicy::ShowAll) {
            EXPECT_TRUE(bottomLeft.fuzzyEquals(Vec2(0, c.frame.height), 1.0f)) << c.what;
            EXPECT_TRUE(topRight.fuzzyEquals(Vec2(c.frame.width, 0), 1.0f)) << c.what;
        }
        // Some of these points lie outside the visible area, such as (0, 0) under no-border where
        // it starts at y = 15. The conversions must not clamp them.
        for (const Vec2& p : {Vec2(0, 0), Vec2(123, 45), Vec2(800, 480)}) {
            EXPECT_TRUE(view->convertFrameToDesign(view->convertDesignToFrame(p)).fuzzyEquals(p, 0.01f)) << c.what;
        }
    }
}

TEST(GLView, ShowAllLetterboxesTheViewport)
{
    testing_support::EngineHarness harness({{1280, 720}, {800, 480}, ResolutionPolicy::ShowAll});
    const engine::Rect& viewport = harness.view()->getViewPortRect();
    // Show-all takes the smaller scale, min(1.6, 1.5) = 1.5. The design then covers 800 * 1.5 =
    // 1200 pixels, leaving (1280 - 1200) / 2 = 40 on each side.
    EXPECT_FLOAT_EQ(viewport.origin.x, 40.0f);
    EXPECT_FLOAT_EQ(viewport.size.width, 1200.0f);
    EXPECT_FLOAT_EQ(viewport.size.height, 720.0f);
    EXPECT_FLOAT_EQ(harness.view()->getScaleX(), 1.5f);
}

TEST(GLView, ContextAttributesAndNameAreKept)
{
    engine::GLContextAttrs attrs{8, 8, 8, 8, 24, 8};
    // The attributes are static, so they can be set and read before any view exists.
    engine::GLView::setGLContextAttrs(attrs);
    EXPECT_EQ(engine::GLView::getGLContextAttrs().depth, 24);
    EXPECT_EQ(engine::GLView::getGLContextAttrs().stencil, 8);
    testing_support::EngineHarness harness;
    EXPECT_EQ(harness.view()->getViewName(), "test");
}

}  // namespace
