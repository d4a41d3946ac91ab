#pragma once
// Small text helpers for the unit's 8-bit texts and the file names of the aircraft database:
// blanks and letter case as the DOS-era files use them (ASCII letters only).

#include <string>
#include <string_view>

namespace tavo {

// Without the blanks at either end.
std::string_view TrimBlanks(std::string_view text);
// A fixed-width text field of a record: up to its first NUL, without the blanks at either end.
std::string_view TextOfField(std::string_view field);

std::string ToUpperAscii(std::string_view text);
bool EqualIgnoringCase(std::string_view a, std::string_view b);
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);
bool LessIgnoringCase(std::string_view a, std::string_view b);

}  // namespace tavo
