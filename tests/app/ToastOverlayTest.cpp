// The toasts' queue and fade, without a window: one at a time, each for its duration, the
// next taking the screen as the last one ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/runner/ToastOverlay.h"

namespace {

using desktop::HostMessages;
using desktop::ToastOverlay;

// Steps the toast queue by hand on a simulated clock and checks the fade through static calls. The
// first test posts three messages at once, then runs 1/60 s frames, recording each change of text
// and when each toast appeared. The second pins opacity against elapsed time, and the two
// durations the first test's times rest on.
TEST(ToastOverlayTest, MessagesShowOneAfterAnotherEachForItsDuration)
{
    ToastOverlay toasts(nullptr);
    std::vector<std::string> shown;
    float clock = 0.0f;
    std::vector<float> shownAt;
    toasts.setShownCallback([&](const HostMessages::Message& m) {
        shown.push_back(m.text);
        shownAt.push_back(clock);
    });
    toasts.post({"một", HostMessages::Duration::Short});
    toasts.post({"hai", HostMessages::Duration::Long});
    toasts.post({"ba", HostMessages::Duration::Short});
    EXPECT_EQ(toasts.showing(), "một");
    EXPECT_EQ(toasts.waiting(), 2u);
    const float step = 1.0f / 60.0f;
    std::vector<std::string> seen{toasts.showing()};
    // Ten seconds outlast the whole queue, 2 + 3.5 + 2 = 7.5 s, so the loop also sees the empty
    // text after the last toast.
    while (clock < 10.0f) {
        // Advanced before the update, so a toast that appears in this frame is stamped with the
        // frame's end.
        clock += step;
        toasts.update(step);
        if (toasts.showing() != seen.back()) seen.push_back(toasts.showing());
    }
    EXPECT_EQ(seen, std::vector<std::string>({"một", "hai", "ba", ""}));
    ASSERT_EQ(shownAt.size(), 3u);
    // Short 2 s, then long 3.5 s, to within a frame.
    EXPECT_NEAR(shownAt[1], 2.0f, step * 1.5f);
    EXPECT_NEAR(shownAt[2], 5.5f, step * 1.5f);
}

TEST(ToastOverlayTest, AToastFadesInAndOutWithinItsTime)
{
    struct Case {
        float elapsed, total, opacity;
    };
    // The fade-in takes 0.15 s and the fade-out the last 0.4 s: at 1.8 of 2.0, 0.2 / 0.4 gives
    // 0.5. Times before the start or past the end give 0.
    const Case cases[] = {
        {0.0f, 2.0f, 0.0f},   {0.075f, 2.0f, 0.5f}, {0.15f, 2.0f, 1.0f}, {1.0f, 2.0f, 1.0f},
        {1.6f, 2.0f, 1.0f},   {1.8f, 2.0f, 0.5f},   {2.0f, 2.0f, 0.0f},  {2.5f, 2.0f, 0.0f},
        {3.3f, 3.5f, 0.5f},   {-0.1f, 2.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ToastOverlay::opacityAt(c.elapsed, c.total), c.opacity, 1e-4f) << c.elapsed << " of " << c.total;
    }
    EXPECT_EQ(ToastOverlay::secondsFor(HostMessages::Duration::Short), 2.0f);
    EXPECT_EQ(ToastOverlay::secondsFor(HostMessages::Duration::Long), 3.5f);
}

}  // namespace
