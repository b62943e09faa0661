/*
 * Pins down the exact results of the text and number helpers: formatting, random values, case
 * mapping, replacing, URL escapes, width estimates, padding, splitting and trimming. Expected
 * values are written out by hand, in tables where one rule has many edge cases. The tests need no
 * engine and are independent of each other, though one swaps the global locale for a moment and
 * must put it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ctime>
#include <locale>
#include <memory>
#include <regex>

#include "framework/ui/Format.h"
#include "framework/ui/Random.h"
#include "framework/ui/StringHelpers.h"

namespace {

TEST(Format, CutsOutputAt1023BytesAndFormatsBothOverloads)
{
    EXPECT_EQ(vorn::format("%d-%s", 7, "x"), "7-x");
    EXPECT_EQ(vorn::format(std::string("level =%i"), 5), "level =5");
    // Output longer than 1023 bytes is cut, not refused: 2000 characters go in and the first 1023
    // come out.
    std::string longText(2000, 'q');
    std::string out = vorn::format("%s", longText.c_str());
    EXPECT_EQ(out.size(), 1023u);
    EXPECT_EQ(out, longText.substr(0, 1023));
}

TEST(Format, ToStringAndCurrentDate)
{
    EXPECT_EQ(vorn::toString<int>(-42), "-42");
    EXPECT_EQ(vorn::toString<int>(1000000), "1000000");
    std::string date = vorn::currentDate();
    EXPECT_TRUE(std::regex_match(date, std::regex(R"(\d{4}-\d{2}-\d{2})"))) << date;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Only the year is compared with a second clock reading, so midnight passing between the two
    // calls matters only at the turn of a year.
    EXPECT_EQ(date.substr(0, 4), std::to_string(local.tm_year + 1900));
}

// A global locale that groups digits (as a player's system locale may) must not reach the
// texts the game shows or stores.
struct DotGrouping : std::numpunct<char> {
    char do_thousands_sep() const override { return '.'; }
    // This is a character of value 3, not the digit: groups of three, which would turn 274200 into
    // 274.200.
    std::string do_grouping() const override { return "\3"; }
};

TEST(Format, ToStringIgnoresAGroupingGlobalLocale)
{
    // The new locale takes ownership of the facet, so it needs no delete. Only the number
    // punctuation differs from the classic locale.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new DotGrouping));
    const std::string text = vorn::toString<int>(274200);
    // The old locale returns before the check, so neither a failure message nor a later test sees
    // grouped digits.
    std::locale::global(previous);
    EXPECT_EQ(text, "274200");
}

TEST(Random, SeededAtClockZeroGivesTheKnownSequence)
{
    vorn::XorShift128 g;
    g.seed(0);
    EXPECT_EQ(g.next(), 3701687786u);
    EXPECT_EQ(g.next(), 458299110u);
    EXPECT_EQ(g.next(), 458298764u);
}

TEST(Random, BoundedValuesAreWholeNumbersBelowMax)
{
    for (int i = 0; i < 200; ++i) {
        // Zero is the only whole number from 0 up to but not including 1.
        EXPECT_EQ(vorn::random<float>(1), 0.0f);
        float v = vorn::random<float>(10);
        EXPECT_GE(v, 0.0f);
        EXPECT_LT(v, 10.0f);
        // The cast to int and back drops any fraction, so 3.5 would come back as 3 and fail.
        EXPECT_EQ(v, static_cast<float>(static_cast<int>(v)));
    }
}

TEST(StringHelpers, CaseMappingTouchesAsciiLettersOnly)
{
    // '[' and '@' sit directly beside the range A to Z and catch an off-by-one in the bounds. The
    // last two bytes form one UTF-8 letter, which must pass through unmapped.
    EXPECT_EQ(vorn::tolower("AbZ[@\xC3\x80"), "abz[@\xC3\x80");
    EXPECT_EQ(vorn::toupper("abz{`\xC3\xA0"), "ABZ{`\xC3\xA0");
}

TEST(StringHelpers, ReplaceTable)
{
    struct Case { const char* text; const char* search; const char* with; const char* expected; };
    // Inserted text is not searched again, so replacing "a" by "aa" ends at six letters. Matches
    // run from the left without overlap: "aaa" gives "b" plus the left-over "a". An empty search
    // text changes nothing.
    const Case cases[] = {
        {"aaa", "a", "aa", "aaaaaa"},
        {"aaa", "aa", "b", "ba"},
        {"x", "y", "z", "x"},
        {"abc", "", "z", "abc"},
        {"a.b.c", ".", "", "abc"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        vorn::replace(text, c.search, c.with);
        EXPECT_EQ(text, c.expected) << c.text << " / " << c.search;
    }
}

TEST(StringHelpers, UrlEncodeAndDecodeTable)
{
    struct Case { std::string in; std::string out; };
    // A space and non-ASCII bytes are escaped, while reserved characters, even '%', pass as they
    // are.
    const Case encode[] = {
        {"a b&c", "a%20b&c"},
        {"\xC3\xA9", "%C3%A9"},
        {"%+=/?#", "%+=/?#"},
    };
    for (const Case& c : encode) EXPECT_EQ(vorn::urlEncode(c.in), c.out) << c.in;
    // Not every valid escape is decoded: %41 and %2B stay as written, while %25 and %3c are
    // resolved in either letter case. Malformed or cut-off escapes such as %zz and %2 are copied
    // unchanged. %00 yields a real zero byte, so that expected string needs an explicit length.
    const Case decode[] = {
        {"a+b%20c%41%zz%", "a b c%41%zz%"},
        {"%25", "%"},
        {"%2B", "%2B"},
        {"%3c%3E", "<>"},
        {"%C3%A9", "\xC3\xA9"},
        {"%2", "%2"},
        {"%00x", std::string("\0x", 2)},
    };
    for (const Case& c : decode) EXPECT_EQ(vorn::urlDecode(c.in), c.out) << c.in;
}

TEST(StringHelpers, CountingWidthAndLines)
{
    int multi = 0, single = 0;
    // The space is not counted: six single-byte letters and one two-byte letter make 7. The result
    // is the sum of both counters, which is why they must start at zero.
    EXPECT_EQ(vorn::countCharacter("Xin ch\xC3\xA0o", multi, single), 7);
    EXPECT_EQ(single, 6);
    EXPECT_EQ(multi, 1);
    // Counters accumulate across calls.
    EXPECT_EQ(vorn::countCharacter("ab", multi, single), 9);

    // A single-byte character counts as two thirds of the font size, 20 of 30, and a multi-byte
    // one as the full size.
    EXPECT_FLOAT_EQ(vorn::getStringWidth("ab", 30.0f), 40.0f);
    EXPECT_FLOAT_EQ(vorn::getStringWidth("\xE1\xBA\xA1", 30.0f), 30.0f);
    struct Case { const char* text; float size; float line; int lines; };
    // The count is the text width divided by the line width, rounded up: 80 / 50 = 1.6 gives 2,
    // but an exact 40 / 20 stays 2. Casting a float outside int's range is undefined in C++, so
    // such quotients must be caught before the cast.
    const Case cases[] = {
        {"", 30.0f, 100.0f, 0},
        {"ab", 30.0f, 20.0f, 2},   // exactly twice the line width
        {"abc", 30.0f, 20.0f, 3},  // 60 / 20
        {"abcd", 30.0f, 50.0f, 2}, // 80 / 50 leaves a remainder
        // No line to fill, or no count to cast: 0.
        {"ab", 30.0f, 0.0f, 0},
        {"ab", 30.0f, -20.0f, 0},
        {"ab", 30.0f, std::nanf(""), 0},
        {"ab", 30.0f, std::numeric_limits<float>::infinity(), 0},
        {"ab", std::numeric_limits<float>::infinity(), 20.0f, 0},
        {"ab", std::nanf(""), 20.0f, 0},
        {"ab", 30.0f, 1e-30f, 0},  // 4e31 lines: past int
    };
    for (const Case& c : cases)
        EXPECT_EQ(vorn::getLineCount(c.text, c.size, c.line), c.lines) << c.text;
}

TEST(StringHelpers, PadsRepeatStartsWithAndToChar)
{
    // Only whole pads are added: five places are free, "xy" fits twice, and the result stops at 6
    // characters rather than 7.
    EXPECT_EQ(vorn::rightPad("ab", 7, "xy"), "abxyxy");
    EXPECT_EQ(vorn::leftPad("ab", 7, "xy"), "xyxyab");
    EXPECT_EQ(vorn::leftPad("abc", 2), "abc");
    EXPECT_EQ(vorn::rightPad("ab", 4), "ab  ");
    EXPECT_EQ(vorn::rightPad("ab", 7, ""), "ab");
    EXPECT_EQ(vorn::repeat("ab", 3), "ababab");
    EXPECT_EQ(vorn::repeat("ab", -1), "");
    EXPECT_TRUE(vorn::startsWith("prefix", "pre"));
    EXPECT_FALSE(vorn::startsWith("pr", "pre"));
    // The caller owns the returned array and must release it with delete[]. Reading four bytes
    // checks that the embedded zero is kept and that a terminator follows.
    std::unique_ptr<char[]> copy(vorn::toChar(std::string("a\0b", 3)));
    EXPECT_EQ(std::string(copy.get(), 4), std::string("a\0b\0", 4));
}

TEST(StringHelpers, SplitAndTrim)
{
    // Empty pieces at the start and in the middle are kept, but a trailing separator adds none.
    EXPECT_EQ(vorn::split("a,,b,", ','), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(vorn::split(",a", ','), (std::vector<std::string>{"", "a"}));
    EXPECT_TRUE(vorn::split("", ',').empty());
    std::vector<std::string> kept{"x"};
    // This overload appends to the given vector and does not clear it.
    vorn::split("y", ',', kept);
    EXPECT_EQ(kept, (std::vector<std::string>{"x", "y"}));

    std::string text = "  a b \n";
    EXPECT_EQ(vorn::trim(text), "a b");
    std::string left = "\t x ";
    EXPECT_EQ(vorn::ltrim(left), "x ");
    // The result is "x" only because ltrim has already changed the variable in place; otherwise
    // the leading tab would still be there.
    EXPECT_EQ(vorn::rtrim(left), "x");
}

}  // namespace
