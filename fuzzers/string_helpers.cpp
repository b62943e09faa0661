// String and URL helpers: the input is split into a text and a pattern and goes through
// every helper that takes outside text (URL escapes, replace, case, counting, padding).
#include <cmath>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "framework/ui/StringHelpers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Two floats for the sizes, then the text, a NUL, the pattern.
    float fontSize = 30.0f;
    float lineWidth = 100.0f;
    if (size >= 8) {
        std::memcpy(&fontSize, data, 4);
        std::memcpy(&lineWidth, data + 4, 4);
        data += 8;
        size -= 8;
    }
    const std::string all(reinterpret_cast<const char*>(data), size);
    const std::size_t nul = all.find('\0');
    const std::string text = all.substr(0, nul);
    const std::string pattern = nul == std::string::npos ? std::string() : all.substr(nul + 1);
    const std::string patternText = pattern.substr(0, pattern.find('\0'));

    const std::string encoded = vorn::urlEncode(text);
    FUZZ_CHECK(encoded.find(' ') == std::string::npos);
    vorn::urlDecode(text);
    vorn::urlDecode(encoded);
    FUZZ_CHECK(vorn::tolower(text).size() == text.size());
    FUZZ_CHECK(vorn::toupper(text).size() == text.size());

    std::string replaced = text.substr(0, 512);
    vorn::replace(replaced, patternText.substr(0, 8).c_str(), patternText.substr(0, 16).c_str());

    int multi = 0;
    int single = 0;
    vorn::countCharacter(text.c_str(), multi, single);
    vorn::getStringWidth(text.c_str(), fontSize);
    const int lines = vorn::getLineCount(text.c_str(), fontSize, lineWidth);
    FUZZ_CHECK(lineWidth > 0.0f || lines == 0);
    vorn::startsWith(text, patternText);
    const int width = static_cast<int>(size % 64);
    vorn::rightPad(text.substr(0, 32), width, patternText.substr(0, 4));
    vorn::leftPad(text.substr(0, 32), width, patternText.substr(0, 4));
    vorn::repeat(patternText.substr(0, 8), static_cast<int>(size % 16) - 2);
    const char delimiter = patternText.empty() ? ',' : patternText[0];
    vorn::split(text, delimiter);
    std::string trimmed = text;
    vorn::trim(trimmed);
    char* copy = vorn::toChar(text);
    FUZZ_CHECK(std::strlen(copy) == text.size());
    delete[] copy;
    return 0;
}
