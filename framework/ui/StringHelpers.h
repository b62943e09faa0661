// Byte-string helpers. No UTF-8 decoding: case mapping is ASCII only, and a byte of 0x80
// or above is taken as the lead byte of a three-byte character (Vietnamese letters).
#pragma once

#include <string>
#include <vector>

namespace vorn {

std::string tolower(const std::string& text);
std::string toupper(const std::string& text);

// Replaces every match left to right; inserted text is never searched again.
// An empty search text changes nothing.
void replace(std::string& text, const char* search, const char* replacement);

std::string urlEncode(const std::string& text);
std::string urlDecode(const std::string& text);

// Adds to both counters (they are not reset) and returns their sum.
int countCharacter(const char* text, int& multiByte, int& singleByte);
// Width estimate without a font: ASCII two thirds of the size, other characters the size.
float getStringWidth(const char* text, float fontSize);
// Lines of lineWidth the estimate fills, a started line counting; 0 for a line width of 0
// or less, or when the quotient is not finite or past the int range.
int getLineCount(const char* text, float fontSize, float lineWidth);

bool startsWith(std::string text, std::string prefix);
// A new NUL-terminated copy; the caller frees it with delete[].
char* toChar(std::string text);
std::string repeat(std::string text, int count);
// Pads to at most width with whole copies of pad; an empty pad changes nothing.
std::string rightPad(std::string text, int width, std::string pad);
std::string rightPad(std::string text, int width);
std::string leftPad(std::string text, int width, std::string pad);
std::string leftPad(std::string text, int width);

std::vector<std::string>& split(const std::string& text, char delimiter,
                                std::vector<std::string>& pieces);
std::vector<std::string> split(const std::string& text, char delimiter);

std::string& ltrim(std::string& text);
std::string& rtrim(std::string& text);
std::string& trim(std::string& text);

}  // namespace vorn
