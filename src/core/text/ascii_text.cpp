/*
 * ASCII-only text helpers: blank trimming, cutting a fixed-width field at its first NUL, and
 * case-insensitive equality, prefix and ordering tests. All case work goes through the local
 * A-Z/a-z mappings, so results never depend on the locale.
 */
#include "core/text/ascii_text.h"

#include <algorithm>

namespace tavo {
namespace {

// Letter case of A-Z only, whatever the locale: every other byte stays as it is.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

// Only the space character counts as a blank; tabs and other control bytes stay in the result.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// A field "AB\0CD  " gives "AB"; with no NUL, find returns npos and substr keeps the whole field
// before trimming.
std::string_view TextOfField(std::string_view field) { return TrimBlanks(field.substr(0, field.find('\0'))); }

std::string ToUpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = Upper(c);
  return upper;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  // The size test runs first, so std::equal never reads past the end of b.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualIgnoringCase(text.substr(0, prefix.size()), prefix);
}

bool LessIgnoringCase(std::string_view a, std::string_view b) {
  // Lower-cased bytes are compared as unsigned char, so bytes 0x80 and above sort after the ASCII
  // letters even where char is signed.
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return static_cast<unsigned char>(Lower(x)) < static_cast<unsigned char>(Lower(y)); });
}

}  // namespace tavo
