/*
 * Checks the online time check, which compares the minute a service reports with the device's
 * minute, and the count of days since a fixed date. The device clock is replaced through setClock
 * and the service address comes from an environment variable; both outlive a test, so the teardown
 * resets them. Replies arrive only while frames are stepped, which the helper does until the
 * callback has run or its frames are used up.
 */
#include "framework/online/DateTimeUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "framework/online/OnlineTestSupport.h"
#include "framework/online/ScoreServiceProcess.h"
#include "support/EngineFixture.h"

namespace {

using testing_support::ScoreServiceProcess;

// Builds the instant in the machine's own time zone, so the day cases hold wherever the tests run.
// tm counts years from 1900 and months from 0, and -1 lets mktime work out daylight saving.
std::time_t localTime(int year, int month, int day, int hour)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

class DateTimeUtilTest : public testing_support::EngineFixture {
protected:
    void TearDown() override
    {
        // The clocks set by the tests may refer to their local variables, so none may stay
        // installed.
        DateTimeUtil::setClock(nullptr);
        unsetenv("QUIZ_TIME_URL");
        engine::network::HttpClient::destroyInstance();
        EngineFixture::TearDown();
    }

    struct Result {
        int calls = 0;
        long minutes = -1;
        bool same = false;
    };
    // Returns with calls at 0 when no callback came within 100 frames, which is how the failure
    // cases are seen.
    Result check()
    {
        Result result;
        DateTimeUtil::checkTimeOnline([&](long minutes, bool same) {
            ++result.calls;
            result.minutes = minutes;
            result.same = same;
        });
        testing_support::pumpUntil(engine(), [&] { return result.calls > 0; }, 100);
        return result;
    }
};

TEST_F(DateTimeUtilTest, TheServiceMinuteIsComparedWithTheDeviceMinute)
{
    ScoreServiceProcess service({engine().writablePath() + "service.db", "", 120L, std::nullopt, 120});
    ASSERT_TRUE(service.running()) << service.error();
    setenv("QUIZ_TIME_URL", service.baseUrl().c_str(), 1);
    struct Case {
        std::time_t device;
        bool same;
    };
    // Whole minutes are compared, not seconds: 179 / 60 is 2 like the service's minute, while 180
    // gives 3 and 119 gives 1.
    for (const Case& c : std::vector<Case>{{179, true}, {180, false}, {120, true}, {119, false}}) {
        DateTimeUtil::setClock([&] { return c.device; });
        const Result result = check();
        EXPECT_EQ(result.calls, 1) << c.device;
        EXPECT_EQ(result.minutes, 2) << c.device;
        EXPECT_EQ(result.same, c.same) << c.device;
    }
    // The service ends with this test body, before the teardown, so the client must let go of its
    // connections here.
    engine::network::HttpClient::destroyInstance();
}

TEST_F(DateTimeUtilTest, TheCheckIsSentAtOnceEvenBehindABlockedQueue)
{
    testing_support::CannedServer server;
    ASSERT_TRUE(server.running());
    server.set("/utc/now", {200, "600", "text/plain"});
    server.block("/slow");
    auto* queued = new engine::network::HttpRequest();
    queued->setUrl(server.baseUrl() + "/slow");
    engine::network::HttpClient::getInstance()->send(queued);
    queued->release();
    // Makes sure the queue is really held up before the time check starts.
    ASSERT_TRUE(server.waitUntilBlockedRequest());

    setenv("QUIZ_TIME_URL", server.baseUrl().c_str(), 1);
    DateTimeUtil::setClock([] { return std::time_t(630); });
    Result result;
    DateTimeUtil::checkTimeOnline([&](long minutes, bool same) {
        ++result.calls;
        result.minutes = minutes;
        result.same = same;
    });
    // At most 300 waits of 10 ms, about 3 s, stay below the 10 s the server holds the slow
    // request, so a reply cannot come from the queue having moved on.
    for (int i = 0; i < 300 && result.calls == 0; ++i) {
        engine::network::HttpClient::getInstance()->waitForIdle(10);
        engine().step();
    }
    EXPECT_EQ(result.calls, 1);
    EXPECT_EQ(result.minutes, 10);
    EXPECT_TRUE(result.same);
    server.release();
}

TEST_F(DateTimeUtilTest, AFailedRequestRunsNothingAndAnOddReplyIsMinuteZero)
{
    testing_support::CannedServer server;
    ASSERT_TRUE(server.running());
    setenv("QUIZ_TIME_URL", server.baseUrl().c_str(), 1);  // no /utc/now there: 404
    EXPECT_EQ(check().calls, 0);
    unsetenv("QUIZ_TIME_URL");
    EXPECT_EQ(check().calls, 0);

    server.set("/utc/now", {200, "soon", "text/plain"});
    setenv("QUIZ_TIME_URL", server.baseUrl().c_str(), 1);
    DateTimeUtil::setClock([] { return std::time_t(600); });
    const Result odd = check();
    EXPECT_EQ(odd.calls, 1);
    EXPECT_EQ(odd.minutes, 0);
    EXPECT_FALSE(odd.same);

    struct Case {
        const char* body;
        long minutes;
    };
    for (const Case& c : std::vector<Case>{{"120", 2}, {"179\n", 2}, {"", 0}, {"abc", 0}, {"  61x", 1},
                                           {"99999999999999999999999", 153722867280912930L}}) {
        // Leading blanks are skipped, reading stops at the first non-digit, and no number counts
        // as 0. A number too large becomes the largest long, 9223372036854775807, before the
        // division by 60.
        EXPECT_EQ(DateTimeUtil::minutesOfReply(c.body), c.minutes) << c.body;
    }
}

TEST_F(DateTimeUtilTest, GetTimeCountsWholeDaysSinceTheFirstOfMarch2015)
{
    struct Case {
        std::time_t now;
        int days;
    };
    // Part days are dropped, days before the start give 0, and the year to March 2016 has 366 days
    // because of 29 February.
    const std::vector<Case> cases{{localTime(2015, 3, 2, 12), 1},  {localTime(2015, 3, 1, 0), 0},
                                  {localTime(2015, 3, 1, 23), 0},  {localTime(2015, 2, 28, 12), 0},
                                  {localTime(2016, 3, 1, 12), 366}, {localTime(2015, 3, 3, 0) - 1, 1}};
    for (const Case& c : cases) {
        DateTimeUtil::setClock([&] { return c.now; });
        EXPECT_EQ(GetTime(), c.days) << c.now;
    }
}

}  // namespace
