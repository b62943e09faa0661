#include "engine/text/LatinComposition.h"

#include <gtest/gtest.h>

#include "engine/text/Utf8.h"

using namespace engine;

TEST(LatinCompositionTest, ComposesVietnameseLettersWhateverTheMarkOrder)
{
    struct Case {
        const char32_t* input;
        const char32_t* expected;
    };
    const Case cases[] = {
        {U"e\u0323\u0302", U"\u1EC7"},  // ệ: dot below, then circumflex
        {U"e\u0302\u0323", U"\u1EC7"},  // the same marks typed in the other order
        {U"u\u031B\u0300", U"\u1EEB"},  // ừ: horn, then grave
        {U"a\u0306\u0309", U"\u1EB3"},  // ẳ: breve, then hook above
        {U"O\u031B\u0303", U"\u1EE0"},  // Ỡ
        {U"\u00EA\u0301", U"\u1EBF"},   // ê + acute: already half composed
        {U"\u0111o\u0302", U"\u0111\u00F4"},  // đ has no decomposition and stays
        {U"\u0301a", U"\u0301a"},       // a mark with no base before it
        {U"a\u0301\u0301", U"\u00E1\u0301"},  // the second acute is blocked by the first
        {U"x\u0301", U"x\u0301"},       // no composed letter exists
    };
    for (const Case& c : cases) {
        EXPECT_EQ(composeLatin(c.input), std::u32string(c.expected)) << utf8::encode(c.input);
    }
}

TEST(LatinCompositionTest, TheDecomposedSentenceComposesToThePrecomposedOne)
{
    const std::string composed = u8"Câu hỏi số một: Thủ đô của Việt Nam là gì?";
    const std::string decomposed =
        u8"Ca\u0302u ho\u0309i so\u0302\u0301 mo\u0323\u0302t: Thu\u0309 \u0111o\u0302 cu\u0309a "
        u8"Vie\u0323\u0302t Nam la\u0300 gi\u0300?";
    ASSERT_NE(composed, decomposed);
    EXPECT_EQ(utf8::encode(composeLatin(utf8::decode(decomposed))), composed);
    EXPECT_EQ(utf8::encode(composeLatin(utf8::decode(composed))), composed);
}

TEST(LatinCompositionTest, ARefusedLetterKeepsItsMark)
{
    // A font with ẹ (U+1EB9) but without ệ (U+1EC7) keeps the circumflex as a mark.
    const auto accept = [](char32_t composed) { return composed != 0x1EC7; };
    EXPECT_EQ(composeLatin(U"e\u0302\u0323", accept), U"\u1EB9\u0302");
}
