/*
 * Checks decoding, encoding and character stepping of UTF-8 against fixed strings. Decoding turns
 * bytes into code points and replaces bad input with U+FFFD. Stepping works on byte offsets
 * instead, so a character can be cut out of the string without decoding it.
 */
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

TEST(Utf8Test, RoundTripsVietnameseAndAstralText)
{
    const std::string text = u8"Thủ đô của Việt Nam 😀";
    const std::u32string decoded = utf8::decode(text);
    EXPECT_EQ(decoded, U"Thủ đô của Việt Nam 😀");
    EXPECT_EQ(utf8::encode(decoded), text);
}

TEST(Utf8Test, MalformedBytesBecomeReplacementCharacters)
{
    struct Case {
        std::string bytes;
        std::u32string expected;
    };
    // The literal in the first case is split because a hex escape would otherwise swallow the "b".
    // The last three sequences expect one U+FFFD for the whole sequence, not one per byte.
    const Case cases[] = {
        {"a\xFF" "b", U"a\uFFFDb"},              // not a lead byte
        {"a\xC3", U"a\uFFFD"},                   // truncated at the end
        {"\xC3(", U"\uFFFD("},                   // lead byte without its continuation
        {"\xC0\xAF", U"\uFFFD"},                 // overlong "/"
        {"\xED\xA0\x80", U"\uFFFD"},             // a surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD"},         // past U+10FFFF
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8::decode(c.bytes), c.expected) << c.bytes;
    }
}

TEST(Utf8Test, CharactersKeepTheirCombiningMarks)
{
    // "Việt" with the ệ typed as e + dot below + circumflex.
    const std::string text = u8"Vie\u0323\u0302t";
    std::vector<std::string> characters;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t next = utf8::nextCharacter(text, pos);
        characters.push_back(text.substr(pos, next - pos));
        pos = next;
    }
    // The third entry is five bytes, one for the letter and two for each mark, yet it comes out as
    // one step.
    const std::vector<std::string> expected = {"V", "i", u8"e\u0323\u0302", "t"};
    EXPECT_EQ(characters, expected);
    EXPECT_EQ(utf8::nextCharacter(text, text.size()), text.size());
}
