// Clients that try to stop the service: idle and slow connections, oversized headers and
// bodies (chunked too), floods from one address, and ten thousand open connections while
// new clients are measured.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "RawConnection.h"
#include "ServiceTestSupport.h"

namespace {

using namespace testing_support;
using Clock = std::chrono::steady_clock;

class AbuseTest : public ::testing::Test {
protected:
    void SetUp() override { dir = testDirectory(); }
    void TearDown() override { fs::remove_all(dir); }

    std::unique_ptr<harness::ServiceInstance> service(std::vector<std::string> extra)
    {
        return startService("sqlite:" + (dir / "scores.db").string(), dir, "service", std::move(extra));
    }

    static std::string timeRequest() { return "GET /utc/now?format=%25s HTTP/1.1\r\nHost: x\r\n\r\n"; }

    fs::path dir;
};

// The service is built with the tests' flags: under AddressSanitizer its memory has the
// shadow and the quarantine on top, so the memory bounds are looser there.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kMemoryFactor = 4;
#else
constexpr long kMemoryFactor = 1;
#endif

double milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

TEST_F(AbuseTest, EachPhaseOfAConnectionHasItsDeadline)
{
    auto s = service({"--header-timeout-ms", "300", "--body-timeout-ms", "300", "--idle-timeout-ms", "300"});
    const std::string auth = std::string("user: ") + harness::kUser + "\r\npass: " + harness::kPass + "\r\n";
    struct Case {
        const char* what;
        std::string sent;
    };
    const std::vector<Case> cases{
        {"nothing sent", ""},
        {"half a header", "GET /utc/now?format=%25s HTTP/1.1\r\nHost: x\r\n"},
        {"half a body", "POST /api/post_score HTTP/1.1\r\nHost: x\r\n" + auth + "Content-Length: 100\r\n\r\n{\"a\":"},
        {"half a chunked body", "POST /api/post_score HTTP/1.1\r\nHost: x\r\n" + auth +
                                    "Transfer-Encoding: chunked\r\n\r\n10\r\n{\"a\":"},
        {"a kept connection left idle", timeRequest()},
    };
    for (const Case& c : cases) {
        RawConnection raw(s->port());
        ASSERT_TRUE(raw.open());
        const auto start = Clock::now();
        ASSERT_TRUE(raw.send(c.sent)) << c.what;
        bool closed = false;
        const std::string got = raw.readUntilClosed(5000, &closed);
        const double ms = milliseconds(Clock::now() - start);
        EXPECT_TRUE(closed) << c.what;
        EXPECT_GE(ms, 250) << c.what;
        EXPECT_LT(ms, 3000) << c.what;
        if (c.what == cases.back().what) EXPECT_EQ(RawConnection::status(got), 200);
    }
}

TEST_F(AbuseTest, HeadersAreBoundedInSizeAndCount)
{
    auto s = service({});
    auto fields = [](int count, size_t size) {
        std::string text;
        for (int i = 0; i < count; ++i) text += "X-F" + std::to_string(i) + ": " + std::string(size, 'v') + "\r\n";
        return text;
    };
    struct Case {
        const char* what;
        std::string extra;
        int status;
    };
    const std::vector<Case> cases{
        {"63 more fields (64 in all)", fields(63, 10), 200},
        {"64 more fields (65 in all)", fields(64, 10), 431},
        {"one field of 7 KiB", fields(1, 7 * 1024), 200},
        {"one field of 9 KiB", fields(1, 9 * 1024), 431},
        {"many small fields over 8 KiB", fields(60, 150), 431},
    };
    for (const Case& c : cases) {
        RawConnection raw(s->port());
        ASSERT_TRUE(raw.send("GET /utc/now?format=%25s HTTP/1.1\r\nHost: x\r\n" + c.extra + "\r\n")) << c.what;
        EXPECT_EQ(RawConnection::status(raw.readReply(5000)), c.status) << c.what;
    }
}

TEST_F(AbuseTest, AGiantChunkedBodyIsRefusedAsItArrivesWithoutBeingHeld)
{
    auto s = service({});
    RawConnection raw(s->port());
    ASSERT_TRUE(raw.send(std::string("POST /api/post_score HTTP/1.1\r\nHost: x\r\nuser: ") + harness::kUser +
                         "\r\npass: " + harness::kPass + "\r\nTransfer-Encoding: chunked\r\n\r\n"));
    // Up to 200 MB in chunks of 64 KiB, stopping once the service refuses.
    const std::string chunk = "10000\r\n" + std::string(65536, 'a') + "\r\n";
    size_t sent = 0;
    while (sent < 200u * 1024 * 1024 && raw.send(chunk)) sent += chunk.size();
    const std::string reply = raw.readUntilClosed(5000);
    const long peak = peakMemoryKiB(s->pid());
    std::printf("chunked attack: %zu bytes taken before the refusal, peak memory %ld KiB\n", sent, peak);
    ::testing::Test::RecordProperty("peak_kib", std::to_string(peak));
    EXPECT_EQ(RawConnection::status(reply), 413) << reply;
    EXPECT_LT(sent, 8u * 1024 * 1024);  // what the kernel's buffers and the drain take, not the body
    EXPECT_GT(peak, 0);
    EXPECT_LT(peak, 64 * 1024 * kMemoryFactor);
    EXPECT_EQ(column("sqlite:" + (dir / "scores.db").string(), "SELECT count(*) FROM scores"),
              std::vector<std::string>{"0"});
}

TEST_F(AbuseTest, OneAddressGetsItsShareOfConnectionsAndNoMore)
{
    auto s = service({"--max-per-address", "5"});
    std::vector<RawConnection> held;
    for (int i = 0; i < 5; ++i) {
        held.emplace_back(s->port());
        ASSERT_TRUE(held.back().send(timeRequest()));
        ASSERT_EQ(RawConnection::status(held.back().readReply(5000)), 200);  // each one admitted
    }
    RawConnection sixth(s->port());
    sixth.send(timeRequest());
    const std::string refused = sixth.readUntilClosed(5000);
    EXPECT_EQ(RawConnection::status(refused), 503);
    EXPECT_NE(refused.find("too many clients"), std::string::npos);

    held.pop_back();  // its place is given back once the service sees it close
    int status = 0;
    for (int attempt = 0; attempt < 200 && status != 200; ++attempt) {
        RawConnection next(s->port());
        next.send(timeRequest());
        status = RawConnection::status(next.readReply(5000));
    }
    EXPECT_EQ(status, 200);
}

TEST_F(AbuseTest, WhenAllConnectionsAreTakenTheLongestWaitingMakesRoom)
{
    auto s = service({"--max-connections", "5", "--max-per-address", "0"});
    // Five places taken: kept alive after a reply, or half a request sent.
    std::vector<RawConnection> held;
    for (int i = 0; i < 5; ++i) {
        held.emplace_back(s->port());
        if (i % 2 == 0) {
            ASSERT_TRUE(held.back().send(timeRequest()));
            ASSERT_EQ(RawConnection::status(held.back().readReply(5000)), 200);
        } else {
            ASSERT_TRUE(held.back().send("GET /utc/now?format=%25s HTTP/1.1\r\n"));
        }
    }
    for (int round = 0; round < 3; ++round) {
        RawConnection fresh(s->port());
        ASSERT_TRUE(fresh.send(timeRequest()));
        EXPECT_EQ(RawConnection::status(fresh.readReply(5000)), 200) << round;
        // The one that had waited longest was closed for it, and only that one.
        bool closed = false;
        held[static_cast<size_t>(round)].readUntilClosed(5000, &closed);
        EXPECT_TRUE(closed) << round;
        pollfd next{held[static_cast<size_t>(round) + 1].fd(), POLLIN, 0};
        EXPECT_EQ(poll(&next, 1, 0), 0) << round;
        held.emplace_back(std::move(fresh));  // the fresh one now holds a place, kept alive
    }
}

// The goal figures: with 10,000 idle connections (each half a request) and 100 clients
// sending their header a line at a time, a new client is answered in under 100 ms at the
// median and under 1 s at the worst, and the service's memory stays bounded.
TEST_F(AbuseTest, NewClientsAreAnsweredBesideTenThousandIdleAndAHundredSlowClients)
{
    constexpr int kIdle = 10000;
    constexpr int kSlow = 100;
    constexpr int kProbes = 60;
    rlimit files{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &files), 0);
    ASSERT_GE(files.rlim_max, static_cast<rlim_t>(kIdle + kSlow + 200)) << "the hard file limit is too low";
    files.rlim_cur = files.rlim_max;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &files), 0);

    auto s = service({"--max-connections", "11000", "--max-per-address", "0", "--header-timeout-ms", "120000",
                      "--idle-timeout-ms", "120000"});
    std::vector<RawConnection> idle;
    idle.reserve(kIdle);
    for (int i = 0; i < kIdle; ++i) {
        idle.emplace_back(s->port());
        ASSERT_TRUE(idle.back().open()) << i;
        ASSERT_TRUE(idle.back().send("GET /utc/now?format=%25s HTTP/1.1\r\n")) << i;
    }
    std::vector<RawConnection> slow;
    for (int i = 0; i < kSlow; ++i) {
        slow.emplace_back(s->port());
        ASSERT_TRUE(slow.back().send("GET /api/list_score?gameCode=g HTTP/1.1\r\n")) << i;
    }
    std::vector<double> answered;
    for (int probe = 0; probe < kProbes; ++probe) {
        for (size_t i = 0; i < slow.size(); ++i) slow[i].send("X-Line-" + std::to_string(probe) + ": slow\r\n");
        const auto start = Clock::now();
        RawConnection fresh(s->port());
        ASSERT_TRUE(fresh.send(timeRequest()));
        const std::string reply = fresh.readReply(5000);
        answered.push_back(milliseconds(Clock::now() - start));
        ASSERT_EQ(RawConnection::status(reply), 200) << "probe " << probe;
    }
    // The service took every one of them in (a descriptor each): the accept queue is served
    // in order, so once a probe was answered none waits in the backlog.
    const auto held = std::distance(fs::directory_iterator("/proc/" + std::to_string(s->pid()) + "/fd"),
                                    fs::directory_iterator());
    EXPECT_GE(held, kIdle + kSlow);
    std::sort(answered.begin(), answered.end());
    const double median = answered[answered.size() / 2];
    const double worst = answered.back();
    const long peak = peakMemoryKiB(s->pid());
    std::printf("new client beside %d idle and %d slow: median %.2f ms, worst %.2f ms, peak memory %ld KiB\n", kIdle,
                kSlow, median, worst, peak);
    ::testing::Test::RecordProperty("median_ms", std::to_string(median));
    ::testing::Test::RecordProperty("worst_ms", std::to_string(worst));
    ::testing::Test::RecordProperty("peak_kib", std::to_string(peak));
    EXPECT_LT(median, 100.0);
    EXPECT_LT(worst, 1000.0);
    EXPECT_LT(peak, 512 * 1024 * kMemoryFactor);

    // The idle ones were held, not dropped, all along.
    int closed = 0;
    for (RawConnection& c : idle) {
        pollfd check{c.fd(), POLLIN, 0};
        closed += poll(&check, 1, 0) == 1 ? 1 : 0;
    }
    EXPECT_EQ(closed, 0);
}

}  // namespace
