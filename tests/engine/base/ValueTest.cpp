/*
 * Checks how Value converts between its types, copies, moves and compares, and how it turns
 * numbers into text and back. Two tests run tables of cases, tagging each with SCOPED_TRACE so
 * that a failure names its row; the number-text test compares with std::to_chars over fixed and
 * pseudo-random inputs. The tests on copying and assignment build small nested containers and look
 * at ownership: what a copy shares with its source, what a move leaves behind, and what survives
 * when a value is assigned from its own contents.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Value.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// One input with the result expected from four conversions, which need not agree: the text "0" is
// false, 0 and 0.0, yet asString() still gives "0".
struct ConversionCase {
    const char* label;
    Value value;
    bool asBool;
    int asInt;
    double asDouble;
    std::string asString;
};

TEST(Value, LenientConversions)
{
    const std::vector<ConversionCase> cases = {
        {"null", Value(), false, 0, 0.0, ""},
        {"true", Value(true), true, 1, 1.0, "true"},
        {"byte", Value(static_cast<unsigned char>(200)), true, 200, 200.0, "200"},
        {"negative int", Value(-17), true, -17, -17.0, "-17"},
        {"float truncates", Value(2.75f), true, 2, 2.75, "2.75"},
        {"negative double truncates", Value(-2.75), true, -2, -2.75, "-2.75"},
        {"huge double clamps", Value(1e20), true, 2147483647, 1e20, "1e+20"},
        {"decimal text", Value("123"), true, 123, 123.0, "123"},
        {"padded signed text", Value(" +12.5"), true, 12, 12.5, " +12.5"},
        {"text true", Value("true"), true, 1, 1.0, "true"},
        {"text false", Value("false"), false, 0, 0.0, "false"},
        {"text zero", Value("0"), false, 0, 0.0, "0"},
        {"word", Value("abc"), false, 0, 0.0, "abc"},
        {"vector", Value(ValueVector{Value(1)}), false, 0, 0.0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.value.asBool(), c.asBool);
        EXPECT_EQ(c.value.asInt(), c.asInt);
        // Allows a few units in the last place, unlike the exact read-back checks after the loop.
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
        EXPECT_EQ(c.value.asString(), c.asString);
    }
    // The shortest text reads back as the same number.
    EXPECT_EQ(Value(Value(0.1).asString()).asDouble(), 0.1);
    // Read back through asFloat() because 0.1f and 0.1 are different numbers: the text "0.1" taken
    // as a double would not equal 0.1f.
    EXPECT_EQ(Value(Value(0.1f).asString()).asFloat(), 0.1f);
}

// Text reads as the longest decimal number at its start, as from_chars reads it: no
// hexadecimal, no blank after the sign, 0 for a value out of range.
TEST(Value, TextToDoubleEdges)
{
    // "0x1A" gives 0 because the number ends at the x, "1e" gives 1 because no exponent digits
    // follow, and in "+-2" the plus is passed over and -2 is read.
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"0x1A", 0.0},         {"-0x10", 0.0},      {"1e400", 0.0},          {"-1e400", 0.0},
        {"1e-400", 0.0},       {"4.9e-324", 4.9e-324}, {"+ 5", 0.0},         {"-", 0.0},
        {".", 0.0},            {"1e5x", 100000.0},  {"\t -3.5e2", -350.0},   {"+-2", -2.0},
        {"12abc", 12.0},       {".5", 0.5},         {"1e", 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(Value(c.text).asDouble(), c.expected);
    }
    EXPECT_TRUE(std::isinf(Value("inf").asDouble()));
    // NaN is unequal even to itself, so a row in the table could not express this case.
    EXPECT_TRUE(std::isnan(Value("nan").asDouble()));
}

// Numbers are written as to_chars writes them: the shortest text that reads back, fixed or
// with an exponent, whichever is shorter. Checked against this library's to_chars over
// edge values and a spread of random ones.
TEST(Value, NumberTextIsTheShortestThatReadsBack)
{
    // Generic, so that a float reaches the float overload of to_chars and gets its own, shorter
    // digits instead of those of the widened double.
    auto expected = [](auto v) {
        char buffer[64];
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
        return std::string(buffer, r.ptr);
    };
    std::vector<double> doubles = {0.0, -0.0, 1.0, 100.0, 1e20, 1e21, 1e-5, 1e-7, 123456789012.0, 0.1, 2.75,
                                   -2.75, 5e-324, 1.7976931348623157e308, 1e15, 1e16, 1e17, 0.000123,
                                   std::numeric_limits<double>::infinity(), -1234.5e-10, 9007199254740993.0};
    std::vector<float> floats = {0.0f, 0.1f, 2.75f, 1e10f, 3.4028235e38f, 1e-45f, 16777216.0f, 100.0f, 1e-3f};
    // The fixed seed makes a build test the same numbers on each run, so a failure can be
    // repeated.
    std::mt19937_64 random(20270104);
    for (int i = 0; i < 3000; ++i) {
        // Raw bits spread over the whole exponent range, including denormals and infinities. NaNs
        // are skipped here and checked once at the end.
        std::uint64_t bits = random();
        double d = 0;
        std::memcpy(&d, &bits, sizeof d);
        if (!std::isnan(d)) doubles.push_back(d);
        // Random bits seldom give everyday numbers, so this adds integers below 100000 scaled by
        // 2^-40 to 2^39; 3 with exponent -1 gives 1.5.
        doubles.push_back(std::ldexp(static_cast<double>(random() % 100000), static_cast<int>(random() % 80) - 40));
        std::uint32_t fbits = static_cast<std::uint32_t>(random());
        float f = 0;
        std::memcpy(&f, &fbits, sizeof f);
        if (!std::isnan(f)) floats.push_back(f);
    }
    for (double d : doubles) {
        SCOPED_TRACE(d);
        ASSERT_EQ(Value(d).asString(), expected(d));
    }
    for (float f : floats) {
        SCOPED_TRACE(f);
        ASSERT_EQ(Value(f).asString(), expected(f));
    }
    EXPECT_EQ(Value(std::nan("")).asString(), "nan");
}

TEST(Value, CopiesAreDeepAndIndependent)
{
    Value original(ValueMap{{"list", Value(ValueVector{Value(1), Value("a")})}});
    Value copy = original;
    // The change is made two levels down: had the copy shared the inner vector, the original would
    // also show 3 items.
    copy.getValueMap()["list"].getValueVector().push_back(Value(3));
    EXPECT_EQ(original.asValueMap().at("list").asValueVector().size(), 2u);
    EXPECT_EQ(copy.asValueMap().at("list").asValueVector().size(), 3u);
    EXPECT_NE(original, copy);

    Value moved = std::move(copy);
    EXPECT_TRUE(copy.isNull());
    EXPECT_EQ(moved.asValueMap().at("list").asValueVector().size(), 3u);
}

TEST(Value, AssigningAPartOfItselfKeepsThePart)
{
    Value v(ValueMap{{"inner", Value(ValueVector{Value("kept")})}});
    // The right side lives inside the map that v owns, so the assignment must secure it before the
    // old contents are released, or it would read freed memory.
    v = v.asValueMap().at("inner");
    ASSERT_EQ(v.getType(), Value::Type::Vector);
    EXPECT_EQ(v.asValueVector().at(0), Value("kept"));

    Value w(ValueVector{Value(ValueMap{{"k", Value(5)}})});
    // The same hazard with a move: the source is an element of the vector that this assignment
    // replaces.
    w = std::move(w.getValueVector()[0]);
    EXPECT_EQ(w.asValueMap().at("k"), Value(5));
}

TEST(Value, EqualityIsByTypeAndContent)
{
    EXPECT_EQ(Value(ValueMap{{"a", Value(1)}}), Value(ValueMap{{"a", Value(1)}}));
    // Equal as numbers, but Int and Double are different types, so no conversion takes place
    // before comparing.
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_NE(Value(1), Value("1"));
    EXPECT_NE(Value(ValueVector{Value(1)}), Value(ValueVector{Value(2)}));
    EXPECT_EQ(Value(), Value::Null);
    // Wrong-type access gives the shared empty container, not a crash.
    EXPECT_TRUE(Value(3).asValueMap().empty());
    EXPECT_TRUE(Value("x").asValueVector().empty());
}

}  // namespace
