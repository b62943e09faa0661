#include "engine/base/RandomHelper.h"

#include <cmath>
#include <cstdint>
#include <mutex>
#include <utility>

namespace engine {
namespace {

struct Generator {
    std::mutex mutex;
    std::mt19937 engine{std::random_device{}()};
};

Generator& generator()
{
    static Generator g;
    return g;
}

// The draws are written out rather than left to std::uniform_*_distribution, whose
// algorithms each C++ library picks for itself: these are the ones GCC's library uses, so a
// seed gives the same game on the desktop, the phone and the web.

// Uniform in [0, range) by multiplying a 32-bit draw and rejecting the biased low part.
std::uint32_t belowRange(std::mt19937& engine, std::uint32_t range)
{
    std::uint64_t product = static_cast<std::uint64_t>(engine()) * range;
    auto low = static_cast<std::uint32_t>(product);
    if (low < range) {
        const std::uint32_t threshold = static_cast<std::uint32_t>(0u - range) % range;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(engine()) * range;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}

// Uniform in [0, 1) from two 32-bit draws (53 bits wanted).
double canonical(std::mt19937& engine)
{
    constexpr double kRange = 4294967296.0;
    const double low = static_cast<double>(engine());
    const double high = static_cast<double>(engine());
    const double value = (low + high * kRange) / (kRange * kRange);
    return value < 1.0 ? value : std::nextafter(1.0, 0.0);
}

}  // namespace

int RandomHelper::random_int(int a, int b)
{
    if (a > b) std::swap(a, b);
    Generator& g = generator();
    std::lock_guard<std::mutex> lock(g.mutex);
    const std::uint32_t span = static_cast<std::uint32_t>(b) - static_cast<std::uint32_t>(a);
    const std::uint32_t draw = span == 0xFFFFFFFFu ? static_cast<std::uint32_t>(g.engine()) : belowRange(g.engine, span + 1);
    return static_cast<int>(static_cast<std::uint32_t>(a) + draw);
}

float RandomHelper::random_real(float a, float b)
{
    if (a > b) std::swap(a, b);
    // Takes no lock here: the double overload locks the mutex itself, and a std::mutex must not be
    // locked twice by one thread.
    float r = static_cast<float>(random_real(static_cast<double>(a), static_cast<double>(b)));
    // Rounding to float may land on b itself, which the half-open range excludes.
    return r < b ? r : (a < b ? std::nextafter(b, a) : a);
}

double RandomHelper::random_real(double a, double b)
{
    if (a > b) std::swap(a, b);
    if (a == b) return a;
    Generator& g = generator();
    std::lock_guard<std::mutex> lock(g.mutex);
    return canonical(g.engine) * (b - a) + a;
}

void RandomHelper::seed(uint32_t value)
{
    Generator& g = generator();
    std::lock_guard<std::mutex> lock(g.mutex);
    g.engine.seed(value);
}

}  // namespace engine
