#include "engine/text/LatinComposition.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace engine {

namespace {

struct Composition {
    char32_t base;
    char32_t mark;
    char32_t composed;
};

#include "engine/text/LatinCompositions.inc"

char32_t lookup(char32_t base, char32_t mark)
{
    const auto less = [](const Composition& c, const Composition& key) {
        return c.base < key.base || (c.base == key.base && c.mark < key.mark);
    };
    const Composition key{base, mark, 0};
    const auto* it = std::lower_bound(std::begin(kCompositions), std::end(kCompositions), key, less);
    if (it != std::end(kCompositions) && it->base == base && it->mark == mark) return it->composed;
    return 0;
}

// Stable sort of each run of non-zero classes, as canonical ordering asks.
void reorderMarks(std::u32string& text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        if (combiningClass(text[i]) == 0) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && combiningClass(text[end]) != 0) ++end;
        std::stable_sort(text.begin() + i, text.begin() + end, [](char32_t a, char32_t b) {
            return combiningClass(a) < combiningClass(b);
        });
        i = end;
    }
}

}  // namespace

int combiningClass(char32_t cp)
{
    if (cp >= 0x0300 && cp <= 0x036F) return kMarkClasses[cp - 0x0300];
    return 0;
}

std::u32string composeLatin(const std::u32string& input, const std::function<bool(char32_t)>& accept)
{
    std::u32string text = input;
    reorderMarks(text);

    std::u32string out;
    out.reserve(text.size());
    std::ptrdiff_t starter = -1;  // index in `out` of the last base character
    int lastClass = 0;            // class of the last mark kept after it
    for (char32_t c : text) {
        const int cls = combiningClass(c);
        const bool adjacent = starter >= 0 && static_cast<std::size_t>(starter) + 1 == out.size();
        // A mark is blocked from the base by a kept mark of the same or a higher class.
        const bool reachable = starter >= 0 && cls != 0 && (adjacent || lastClass < cls);
        if (reachable) {
            const char32_t composed = lookup(out[static_cast<std::size_t>(starter)], c);
            if (composed && (!accept || accept(composed))) {
                out[static_cast<std::size_t>(starter)] = composed;
                continue;
            }
        }
        if (cls == 0) {
            starter = static_cast<std::ptrdiff_t>(out.size());
            lastClass = 0;
        } else {
            lastClass = cls;
        }
        out.push_back(c);
    }
    return out;
}

}  // namespace engine
