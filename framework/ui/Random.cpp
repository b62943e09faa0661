/*
 * Both functions share one function-local static, so even a seedRandom that comes first builds it
 * from the clock, then overwrites that state.
 */
#include "framework/ui/Random.h"

#include <ctime>

namespace vorn {
namespace {

XorShift128& sharedGenerator()
{
    static XorShift128 generator = [] {
        XorShift128 g;
        g.seed(static_cast<std::uint32_t>(std::time(nullptr)));
        return g;
    }();
    return generator;
}

}  // namespace

std::uint32_t random()
{
    return sharedGenerator().next();
}

void seedRandom(std::uint32_t now)
{
    sharedGenerator().seed(now);
}

}  // namespace vorn
