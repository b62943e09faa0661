/*
 * Sends log lines through the system log and checks both outputs: an installed sink gets priority,
 * tag and text, and standard error gets one line led by a letter for the priority. The sink and
 * the echo switch stay in force between calls, so the test puts both back at its end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/SystemLog.h"

namespace {

struct Line {
    int priority;
    std::string tag, text;
};

TEST(SystemLog, LinesReachTheSinkAndStandardErrorWithThePriorityLetter)
{
    std::vector<Line> lines;
    engine::setSystemLogSink([&](int p, const std::string& tag, const std::string& text) {
        lines.push_back({p, tag, text});
    });
    struct Case {
        int priority;
        const char* echoed;
    };
    // 42 matches none of the known priorities: its echo shows `?`, while the sink still gets the
    // number 42 unchanged.
    const std::vector<Case> cases = {{3, "D/main: started"}, {4, "I/main: started"}, {5, "W/main: started"},
                                     {6, "E/main: started"}, {2, "V/main: started"}, {42, "?/main: started"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.priority);
        lines.clear();
        testing::internal::CaptureStderr();
        engine::systemLog(c.priority, "main", "started");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string(c.echoed) + "\n");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].priority, c.priority);
        EXPECT_EQ(lines[0].tag, "main");
        EXPECT_EQ(lines[0].text, "started");
    }

    lines.clear();
    engine::setSystemLogEcho(false);
    testing::internal::CaptureStderr();
    engine::systemLogPrint(static_cast<int>(engine::LogPriority::Error), "net", "code %d: %s", 404, "missing");
    engine::systemLog(engine::LogPriority::Debug, nullptr, nullptr);
    // Turning the echo off silences standard error only; both calls above still reach the sink.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    engine::setSystemLogEcho(true);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "code 404: missing");
    EXPECT_EQ(lines[1].tag, "");

    engine::setSystemLogSink(nullptr);
}

}  // namespace
