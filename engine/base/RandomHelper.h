// RandomHelper: the engine's uniform random numbers over one process-wide Mersenne
// Twister (std::mt19937). Seed it for reproducible runs; otherwise it starts from
// std::random_device. Safe to call from any thread.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class RandomHelper {
public:
    // A uniform integer in [a, b], both ends included; the bounds may come in either order.
    static int random_int(int a, int b);
    // A uniform real in [a, b).
    static float random_real(float a, float b);
    static double random_real(double a, double b);
    // Restarts the sequence: the same seed gives the same numbers again.
    static void seed(uint32_t value);
};

// Shorthand used by game code.
inline int randInt(int a, int b) { return RandomHelper::random_int(a, b); }

}  // namespace engine
