// The question tab's title from the language file's pattern under "question", which holds
// one integer placeholder ("Câu hỏi %d"). The pattern is data, so it is checked before it
// is used as a format: one other than that is shown as it is, logged.
#pragma once

#include <string>

std::string questionTitle(const std::string& pattern, int level);

// Whether the pattern holds exactly one %d or %i (flags and width allowed) and no other
// conversion than %%.
bool isOneIntegerPattern(const std::string& pattern);
