#include "engine/text/Composition.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(CompositionTest, ComposesVietnameseLettersWhateverTheMarkOrder)
{
    struct Case {
        const char* input;
        const char* expected;
    };
    const Case cases[] = {
        {u8"e\u0323\u0302", u8"\u1EC7"},            // ệ: dot below, then circumflex
        {u8"e\u0302\u0323", u8"\u1EC7"},            // the same marks typed in the other order
        {u8"u\u031B\u0300", u8"\u1EEB"},            // ừ: horn, then grave
        {u8"a\u0306\u0309", u8"\u1EB3"},            // ẳ: breve, then hook above
        {u8"O\u031B\u0303", u8"\u1EE0"},            // Ỡ
        {u8"\u00EA\u0301", u8"\u1EBF"},             // ê + acute: already half composed
        {u8"\u0111o\u0302", u8"\u0111\u00F4"},      // đ has no decomposition and stays
        {u8"\u0301a", u8"\u0301a"},                 // a mark with no base before it
        {u8"a\u0301\u0301", u8"\u00E1\u0301"},      // the second acute is blocked by the first
        {u8"x\u0301", u8"x\u0301"},                 // no composed letter exists
        {u8"Vie\u0323\u0302t Nam", u8"Việt Nam"},
        {u8"\u0958\u0301", u8"\u0915\u093C\u0301"},  // an excluded letter: NFC is longer than what was typed
    };
    for (const Case& c : cases) EXPECT_EQ(composeMarks(c.input), c.expected) << c.input;
}

TEST(CompositionTest, TextWithoutMarksComesBackByteForByte)
{
    // Compatibility forms NFC would change (Angstrom sign, Ohm sign) and bytes that are not
    // UTF-8 stay as they are where no combining mark follows.
    const std::string cases[] = {"", "Câu hỏi số một", "\xE2\x84\xAB \xE2\x84\xA6", "a\xFF\xC3(b", "\xED\xA0\x80"};
    for (const std::string& text : cases) EXPECT_EQ(composeMarks(text), text);
}

TEST(CompositionTest, ALetterTheFontLacksStaysAsTyped)
{
    // A font without ệ (U+1EC7) draws the marks it was given.
    const auto accept = [](char32_t cp) { return cp != 0x1EC7; };
    EXPECT_EQ(composeMarks(u8"e\u0302\u0323 o\u0302", accept), u8"e\u0302\u0323 \u00F4");
}
