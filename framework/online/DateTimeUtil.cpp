/*
 * Reads time from a replaceable device clock and compares it with a time service, minute by
 * minute. now() is the single source of device time for both checkTimeOnline() and GetTime(), so a
 * clock set with setClock() affects both.
 */
#include "framework/online/DateTimeUtil.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "framework/online/ServiceSettings.h"

using engine::network::HttpClient;
using engine::network::HttpRequest;
using engine::network::HttpResponse;

namespace {

DateTimeUtil::Clock& clockSlot()
{
    // Created on first use, so it is ready even for a caller that runs during static
    // initialisation.
    static DateTimeUtil::Clock clock;
    return clock;
}

}  // namespace

std::time_t DateTimeUtil::now()
{
    const Clock& clock = clockSlot();
    return clock ? clock() : std::time(nullptr);
}

void DateTimeUtil::setClock(Clock clock) { clockSlot() = std::move(clock); }

long DateTimeUtil::minutesOfReply(const std::string& body)
{
    // strtoll stops at the first non-digit and saturates on overflow; it needs a C string.
    const long long seconds = std::strtoll(body.c_str(), nullptr, 10);
    // The division drops the remainder: "125" gives 2.
    return static_cast<long>(seconds / 60);
}

void DateTimeUtil::checkTimeOnline(std::function<void(long, bool)> done)
{
    auto* request = new HttpRequest();
    request->setUrl(vorn::online::setting("QUIZ_TIME_URL") + "/utc/now?format=%25s");
    request->setRequestType(HttpRequest::Type::GET);
    request->setResponseCallback([done = std::move(done)](HttpClient*, HttpResponse* response) {
        if (!response->isSucceed() || !done) return;
        const long minutes = minutesOfReply(response->getResponseDataString());
        // Whole minutes are compared, so 119 and 120 seconds differ although one second apart.
        done(minutes, minutes == static_cast<long>(now() / 60));
    });
    HttpClient::getInstance()->sendImmediate(request);
    request->release();
}

int GetTime()
{
    std::tm reference{};
    reference.tm_year = 2015 - 1900;
    reference.tm_mon = 2;  // March
    reference.tm_mday = 1;
    reference.tm_isdst = -1;  // let the zone's rules decide
    const std::time_t start = std::mktime(&reference);
    // A day is 86400 elapsed seconds and the cast truncates: 36 hours after the start gives 1.
    return static_cast<int>(std::difftime(DateTimeUtil::now(), start) / 86400.0);
}
