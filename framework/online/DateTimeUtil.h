// Time helpers: the online check of the device clock against a time service
// (QUIZ_TIME_URL + "/utc/now?format=%25s", which answers the UTC seconds since 1970 as
// decimal text), and GetTime(), the whole days since 1 March 2015, 00:00 local time. Both
// read the device clock through one function that tests may replace.
#pragma once

#include <ctime>
#include <functional>
#include <string>

class DateTimeUtil {
public:
    using Clock = std::function<std::time_t()>;

    // `done` runs on the main thread with the service's minutes since 1970 and whether the
    // device clock shows the same minute; it does not run when the request fails.
    static void checkTimeOnline(std::function<void(long, bool)> done);

    // The device clock in seconds since 1970; a null clock puts the system's back.
    static std::time_t now();
    static void setClock(Clock clock);

    // The minutes of a reply body: its leading decimal integer (0 when there is none) / 60.
    static long minutesOfReply(const std::string& body);
};

// Whole days from 1 March 2015, 00:00:00 local time, to now.
int GetTime();
