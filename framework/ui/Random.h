// vorn::random: one process-wide 128-bit xorshift generator, seeded once from the clock.
// Main thread only after the (thread-safe) first call.
#pragma once

#include <cstdint>

namespace vorn {

// The generator itself, separate from its process-wide instance so it can be seeded
// with a chosen clock value.
struct XorShift128 {
    std::uint32_t x = 0, y = 0, z = 0, w = 0;

    // Seeds from a clock reading in whole seconds.
    void seed(std::uint32_t now)
    {
        x = now ^ 123456789u;
        y = 362436069u;
        z = now;
        w = now ^ 88675123u;
    }
    std::uint32_t next()
    {
        std::uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    }
};

// The next number of the shared generator.
std::uint32_t random();
// Restarts the shared generator as if the clock had read `now` (reproducible runs).
void seedRandom(std::uint32_t now);

// One step of the shared generator reduced modulo max (max > 0), as T.
template <class T>
T random(unsigned long max)
{
    return static_cast<T>(static_cast<unsigned long>(random()) % max);
}

}  // namespace vorn
