#include <gtest/gtest.h>

#include "framework/ui/Color.h"

namespace {

TEST(ColorTest, TextLengthDecidesTheForm)
{
    struct Case { const char* text; engine::Color3B expected; };
    const Case cases[] = {
        {"#fff", {255, 255, 255}},
        {"#1a2", {17, 170, 34}},        // single digits times 17
        {"x0F8", {0, 255, 136}},        // the first character is skipped, whatever it is
        {"#1a2b3c", {26, 43, 60}},
        {"#1A2B3C", {26, 43, 60}},
        {"#5A3200", {90, 50, 0}},
        {"#1a2b3cff", {26, 43, 60}},    // the fourth pair is ignored
        {"#1a2b3c00", {26, 43, 60}},
        {"#000000", {0, 0, 0}},
        // any other length gives white
        {"", {255, 255, 255}},
        {"#", {255, 255, 255}},
        {"red", {255, 255, 255}},
        {"#00000", {255, 255, 255}},
        {"#0000000", {255, 255, 255}},
        {"#0000000000", {255, 255, 255}},
        // right length, not hex: white as well
        {"#00g", {255, 255, 255}},
        {"#12345z", {255, 255, 255}},
        {"#000000zz", {255, 255, 255}},
    };
    for (const Case& c : cases) {
        const engine::Color3B got = vorn::color(c.text);
        EXPECT_EQ(got, c.expected) << '"' << c.text << "\" gave " << int(got.r) << ',' << int(got.g) << ','
                                   << int(got.b);
    }
}

}  // namespace
