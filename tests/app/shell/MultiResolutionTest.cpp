/*
 * Checks how MultiResolution turns a frame size, a design size and a list of configurations into
 * engine settings. Each test builds an EngineHarness for one frame, resets the process-wide
 * MultiResolution, adjusts its fields and calls resolve(). The outcome is then read from the
 * director, the view, the FileUtils search order or the selected configuration. Fields must be set
 * before resolve(), and the reset must come before them or it would wipe them out.
 */
#include <gtest/gtest.h>

#include "app/shell/MultiResolution.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "support/EngineFixture.h"

namespace {

using testing_support::EngineConfig;
using testing_support::EngineHarness;

// Puts the process-wide object back to the state launch finds it in.
vorn::MultiResolution* freshResolution()
{
    // The singleton outlives each test, so a list or selection left by one would otherwise decide
    // the next. The caller gets a borrowed pointer.
    auto* mr = vorn::MultiResolution::getInstance();
    mr->resolutionList.clear();
    mr->selected = vorn::ResolutionConfig();
    mr->designSize = {800.0f, 480.0f};
    mr->contentScaleDivisor = 1.0f;
    mr->policy = 4;
    return mr;
}

// The width follows from the height at 3:4, so 768 gives 576 x 768.
vorn::ResolutionConfig config(float height, const char* dir, float scale = 1.0f)
{
    vorn::ResolutionConfig c;
    c.size = {height * 0.75f, height};
    c.directory = dir;
    c.scale = scale;
    return c;
}

TEST(MultiResolution, LaunchSettingsOnALandscapeFrame)
{
    // The harness starts with ShowAll and 960 x 640, so the fixed-width policy and the 800 x 450
    // visible size below can only come from resolve().
    EngineHarness harness(EngineConfig{{1280.0f, 720.0f}, {960.0f, 640.0f},
                                       engine::ResolutionPolicy::ShowAll});
    vorn::MultiResolution* mr = freshResolution();
    mr->resolve();
    EXPECT_FLOAT_EQ(harness.director()->getContentScaleFactor(), 1.0f);
    // Fixed width: the 800 design points span the frame's 1280 pixels (scale 1.6), so 450
    // of the 480 design rows fit the 720-pixel height.
    EXPECT_EQ(harness.view()->getResolutionPolicy(), engine::ResolutionPolicy::FixedWidth);
    EXPECT_FLOAT_EQ(harness.view()->getScaleX(), 1.6f);
    EXPECT_EQ(harness.director()->getVisibleSize(), engine::Size(800.0f, 450.0f));
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchResolutionsOrder(),
              (std::vector<std::string>{""}));
    EXPECT_TRUE(harness.logContains("order------------------ "));

    // Choosing between the two: 720/800 is not greater than 1280/480, so fixed width.
    mr->policy = 5;
    // The ratios use the landscape frame turned upright: 720/800 is 0.9 and 1280/480 is about
    // 2.67.
    mr->resolve();
    EXPECT_EQ(harness.view()->getResolutionPolicy(), engine::ResolutionPolicy::FixedWidth);
}

TEST(MultiResolution, ChoosePolicyTakesFixedHeightOnAWideOrientedFrame)
{
    // A square frame is used unchanged: 1000/400 > 1000/600 picks fixed height.
    EngineHarness harness(EngineConfig{{1000.0f, 1000.0f}, {400.0f, 600.0f},
                                       engine::ResolutionPolicy::ShowAll});
    vorn::MultiResolution* mr = freshResolution();
    // With the 800 x 480 of the reset, 1000/800 would be below 1000/480 and fixed width would win.
    mr->designSize = {400.0f, 600.0f};
    mr->policy = 5;
    mr->resolve();
    EXPECT_EQ(harness.view()->getResolutionPolicy(), engine::ResolutionPolicy::FixedHeight);
}

TEST(MultiResolution, ResolutionListCases)
{
    struct Case {
        engine::Size frame;
        std::string directory;
        float contentScale;
    };
    const Case cases[] = {
        {{720.0f, 1280.0f}, "hd", 1.0f},   // 1280 high: the 768 one
        {{1280.0f, 720.0f}, "hd", 1.0f},   // landscape turned: still 1280 high
        {{400.0f, 600.0f}, "any", 0.5f},   // 600 high: only 0 x 0 accepts it
        {{1536.0f, 2048.0f}, "xhd", 2.0f},
    };
    for (const Case& c : cases) {
        // A new harness for each case keeps one frame's scale and policy out of the next.
        EngineHarness harness(EngineConfig{c.frame, {800.0f, 480.0f},
                                           engine::ResolutionPolicy::FixedWidth});
        vorn::MultiResolution* mr = freshResolution();
        vorn::ResolutionConfig any;
        any.directory = "any";
        any.scale = 0.5f;
        // The order rules out simple strategies. Taking the first entry that fits would give "hd"
        // for a height of 2048, and taking the last would give "any" for 1280. The largest height
        // not above the frame's has to win.
        mr->setResolutionList({config(768.0f, "hd"), any, config(1536.0f, "xhd", 2.0f)});
        mr->resolve();
        EXPECT_EQ(mr->selected.directory, c.directory) << c.frame.width << "x" << c.frame.height;
        EXPECT_FLOAT_EQ(harness.director()->getContentScaleFactor(), c.contentScale);
        EXPECT_EQ(engine::FileUtils::getInstance()->getSearchResolutionsOrder().front(),
                  c.directory + "/");
    }
}

TEST(MultiResolution, PlatformOnlyTreatsIPhoneAndIPadAlikeAndConditionsMustHold)
{
    struct Case {
        int configPlatform;
        engine::Platform device;
        bool applies;
    };
    // 4 and 5 are paired with IPad and IPhone to show that either is accepted there, while 3
    // matches Android and refuses IPhone.
    const Case cases[] = {
        {4, engine::Platform::IPad, true},
        {5, engine::Platform::IPhone, true},
        {3, engine::Platform::IPhone, false},
        {3, engine::Platform::Android, true},
    };
    for (const Case& c : cases) {
        EngineHarness harness(EngineConfig{{720.0f, 1280.0f}, {800.0f, 480.0f},
                                           engine::ResolutionPolicy::FixedWidth});
        engine::Application::setTargetPlatform(c.device);
        vorn::MultiResolution* mr = freshResolution();
        // 768 fits the 1280-high frame, so the platform alone decides whether this entry applies.
        vorn::ResolutionConfig only = config(768.0f, "only");
        only.platformOnly = true;
        only.platform = c.configPlatform;
        mr->setResolutionList({only});
        mr->resolve();
        EXPECT_EQ(mr->selected.directory, c.applies ? "only" : "") << c.configPlatform;
    }
    // These tests have no fixture to restore the process-wide platform, so it is put back by hand.
    engine::Application::setTargetPlatform(engine::Platform::Linux);

    EngineHarness harness;
    vorn::MultiResolution* mr = freshResolution();
    // Height 0 passes the size test on any frame, which leaves the condition as the sole reason
    // for refusal.
    vorn::ResolutionConfig refused = config(0.0f, "refused");
    refused.condition = [] { return false; };
    mr->setResolutionList({refused});
    mr->resolve();
    EXPECT_EQ(mr->selected.directory, "");
    EXPECT_EQ(mr->swap({1.0f, 2.0f}, true), engine::Size(2.0f, 1.0f));
    EXPECT_EQ(mr->swap({1.0f, 2.0f}, false), engine::Size(1.0f, 2.0f));
}

}  // namespace
