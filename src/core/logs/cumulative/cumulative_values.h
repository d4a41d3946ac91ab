#pragma once
// How the cumulative log's scaled counters are shown by its views, text file and printout.

#include <cstdint>
#include <string>

namespace tavo {

// Hundredths of an hour as hours with two decimals, cut rather than rounded: 12345 -> "123.45".
std::string FormatHundredths(std::int32_t hundredths);

// Tenths (of a minute) with one decimal, cut rather than rounded: 125 -> "12.5".
std::string FormatTenths(std::int32_t tenths);

}  // namespace tavo
