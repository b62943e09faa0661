/*
 * Draws uniform random numbers from one generator that the whole process shares. Each draw or
 * reseed takes the generator's mutex, so seeding fixes the sequence for all callers together, and
 * the order in which threads draw decides who gets which number.
 */
#include "engine/base/RandomHelper.h"

#include <cmath>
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

}  // namespace

int RandomHelper::random_int(int a, int b)
{
    if (a > b) std::swap(a, b);
    Generator& g = generator();
    std::lock_guard<std::mutex> lock(g.mutex);
    return std::uniform_int_distribution<int>(a, b)(g.engine);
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
    // Equal bounds return at once and use up no number from the sequence.
    if (a == b) return a;
    Generator& g = generator();
    std::lock_guard<std::mutex> lock(g.mutex);
    return std::uniform_real_distribution<double>(a, b)(g.engine);
}

void RandomHelper::seed(uint32_t value)
{
    Generator& g = generator();
    std::lock_guard<std::mutex> lock(g.mutex);
    g.engine.seed(value);
}

}  // namespace engine
