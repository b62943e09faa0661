// Timing for the benchmarks that compare the engine with a plain program doing the same
// work in the same process: wall and main-thread CPU time per repetition, medians over
// the repetitions, and the lines every benchmark prints.
//
// Each benchmark takes `--reps N` (default 9, at least 7 are needed for a figure we
// report) and prints one line per measurement and one "ratio" line per comparison:
//   <name>  wall <median> us  cpu <median> us
//   ratio <what>: <engine median / plain median> (wall), <...> (cpu)
#pragma once

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace bench {

struct Sample {
    double wallUs = 0.0;
    double cpuUs = 0.0;
};

struct Medians {
    double wallUs = 0.0;
    double cpuUs = 0.0;
};

inline double threadCpuUs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e6 + double(ts.tv_nsec) / 1e3;
}

inline double wallUs()
{
    using namespace std::chrono;
    return double(duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count()) / 1e3;
}

// Runs fn once and returns its cost divided by `per` (frames, say).
template <class Fn>
Sample timeOnce(Fn&& fn, double per = 1.0)
{
    const double w0 = wallUs();
    const double c0 = threadCpuUs();
    fn();
    const double c1 = threadCpuUs();
    const double w1 = wallUs();
    return {(w1 - w0) / per, (c1 - c0) / per};
}

inline double median(std::vector<double> values)
{
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

inline Medians medians(const std::vector<Sample>& samples)
{
    std::vector<double> wall, cpu;
    for (const Sample& s : samples) {
        wall.push_back(s.wallUs);
        cpu.push_back(s.cpuUs);
    }
    return {median(wall), median(cpu)};
}

inline int repetitions(int argc, char** argv, int fallback = 9)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--reps") == 0) return std::max(1, std::atoi(argv[i + 1]));
    }
    return fallback;
}

inline void printMedians(const std::string& name, const Medians& m, int reps, const char* per)
{
    std::printf("%-44s wall %10.2f us  cpu %10.2f us  per %s (median of %d)\n", name.c_str(), m.wallUs,
                m.cpuUs, per, reps);
}

inline void printRatio(const std::string& what, const Medians& engine, const Medians& plain, double target)
{
    const double wall = plain.wallUs > 0 ? engine.wallUs / plain.wallUs : 0.0;
    const double cpu = plain.cpuUs > 0 ? engine.cpuUs / plain.cpuUs : 0.0;
    const bool met = wall <= target && cpu <= target;
    std::printf("ratio %-38s %6.2f (wall)  %6.2f (cpu)  target <= %.1f  %s\n", (what + ":").c_str(), wall, cpu,
                target, met ? "met" : "NOT MET");
}

// A ratio with no limit to hold it to, for what a figure is read beside; `note` says what.
inline void printComparison(const std::string& what, const Medians& a, const Medians& b, const char* note)
{
    const double wall = b.wallUs > 0 ? a.wallUs / b.wallUs : 0.0;
    const double cpu = b.cpuUs > 0 ? a.cpuUs / b.cpuUs : 0.0;
    std::printf("ratio %-38s %6.2f (wall)  %6.2f (cpu)  %s\n", (what + ":").c_str(), wall, cpu, note);
}

// Keeps a value the compiler would otherwise drop with the work that made it.
template <class T>
inline void keep(const T& value)
{
    asm volatile("" : : "r,m"(value) : "memory");
}

}  // namespace bench
