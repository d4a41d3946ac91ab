#pragma once
// The columns a read of the SQLite log history takes from a record row (alias `r`), each
// checked in SQL before its contents are loaded, so a damaged row is found without reading it.

#include <string>

namespace tavo {

// The longest time stamp and source text a sound row holds; anything longer is damage.
inline constexpr int kLongestTimeText = 32;
inline constexpr int kLongestSourceText = 4096;

// `column` when it is a text of at most `longest` bytes, else NULL. typeof() and length() read
// the row's header only, so a damaged value is never loaded.
std::string CheckedText(const std::string& column, int longest);

// 0 kind, 1 recorded_at (NULL when there is none, or it is damaged), 2 source_id,
// 3 bytes (NULL unless a blob of the kind's record size), 4 1 when recorded_at is damaged.
const std::string& CheckedRecordColumns();

}  // namespace tavo
