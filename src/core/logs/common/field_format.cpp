/*
 * Turns stored log values into the text the views and reports show. FormatDecimals is the main
 * path: RoundedScaledMagnitude computes the rounded integer of |value| × 10^decimals exactly from
 * the double's bits, and WriteDigitsBackward lays out its digits around the point. A value that
 * does not fit that path falls back to FormatDecimalsByExpansion, which rounds on the printed
 * decimal expansion. FormatCount and FormatNumberItem share the layout of a sign or blank, the
 * digits and a trailing blank. The remaining functions are standalone string builders for dates,
 * times and fixed-width fields.
 */
#include "core/logs/common/field_format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

namespace tavo {
namespace {

// Indexed by month number. Entry 0 is empty, so month 0 gives no name, and each name ends with the
// blank that precedes the day.
constexpr std::array<const char*, 13> kMonthNames = {"",     "Jan ", "Feb ", "Mar ", "Apr ",
                                                     "May ", "Jun ", "Jul ", "Aug ", "Sep ",
                                                     "Oct ", "Nov ", "Dec "};

// Holds 10^0 through 10^19, the largest power of ten a uint64 holds.
constexpr auto kPowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  std::uint64_t p = 1;
  for (auto& power : powers) {
    power = p;
    p *= 10;
  }
  return powers;
}();

// |value| * 10^decimals rounded half away from zero, computed exactly from the binary value
// |value| = m * 2^e: m * 10^decimals fits in 128 bits, the bits shifted out decide the
// rounding. Nothing when the value is not finite, `decimals` is outside 0..19 or the
// result would not fit in 64 bits.
std::optional<std::uint64_t> RoundedScaledMagnitude(double value, int decimals) {
  if (!std::isfinite(value) || decimals < 0 || decimals > 19) return std::nullopt;
  const auto bits = std::bit_cast<std::uint64_t>(value);
  // Splits the double into its 11-bit biased exponent and 52-bit fraction, ignoring the sign bit,
  // so |value| = mantissa × 2^exponent. Normal numbers gain the implicit bit 52, while subnormals
  // (biased 0) keep the bare fraction with exponent 1 - 1075 = -1074.
  const auto biased = static_cast<int>((bits >> 52) & 0x7ff);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t mantissa = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
  const int exponent = (biased == 0 ? 1 : biased) - 1075;
  const unsigned __int128 n = static_cast<unsigned __int128>(mantissa) * kPowersOfTen[decimals];  // < 2^117
  if (exponent >= 0) {
    // Capping the exponent at 10 keeps n << exponent below 2^127, so the test of the high 64 bits
    // sees every bit. Larger values take the slow path.
    if (exponent > 10 || (n << exponent) >> 64 != 0) return std::nullopt;
    return static_cast<std::uint64_t>(n << exponent);
  }
  const int shift = -exponent;
  if (shift >= 128) return std::uint64_t{0};  // n < 2^117: less than half of 2^shift
  const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
  // The bits shifted out are compared with half of 2^shift, and equality rounds up, which on a
  // magnitude means half away from zero. For example, 2.5 at 0 decimals is 5 × 2^50 with shift 51:
  // n >> 51 is 2, the remainder 2^50 equals half, and the result is 3.
  unsigned __int128 rounded = (n >> shift) + ((n & (2 * half - 1)) >= half ? 1 : 0);
  // Rounding up can carry past bit 63, so this is checked after the carry is added.
  if (rounded >> 64 != 0) return std::nullopt;
  return static_cast<std::uint64_t>(rounded);
}

// The digits of `value` written backward so that they end at `end`, the last `decimals` of
// them after a point and at least one before it; returns where they start.
char* WriteDigitsBackward(char* end, std::uint64_t value, int decimals) {
  char* first = end;
  // The fraction digits are written first, lowest digit first. The do-while then guarantees at
  // least one digit before the point, so 5 with decimals 2 gives "0.05".
  for (int i = 0; i < decimals; ++i, value /= 10) *--first = static_cast<char>('0' + value % 10);
  if (decimals > 0) *--first = '.';
  do {
    *--first = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  return first;
}

// The shortest general form of `value` written at `first`; returns the end.
char* WriteGeneralNumber(char* first, char* last, float value) {
  // Negative zero also compares equal here, so -0.0f prints "0".
  if (value == 0.0f) {
    *first = '0';
    return first + 1;
  }
  return std::to_chars(first, last, value).ptr;
}

}  // namespace

std::string FormatLogDate(int year, int month, int day) {
  // Only the month is range-checked, and the day is written as given.
  if (month < 0 || month > 12) return "Invalid Date";
  std::string text = kMonthNames[month];
  text += std::to_string(day);
  // For example, year 3 gives " 20" followed by "03", and year 96 gives " 19" followed by "96".
  text += year >= 90 ? " 19" : " 20";
  text += FormatTwoDigits(year);
  return text;
}

std::string FormatLogDate(const LogTimeStamp& stamp) {
  return FormatLogDate(stamp.year, stamp.month, stamp.day);
}

std::string FormatLogTime(int hour, int minute, int second) {
  return std::to_string(hour) + ":" + FormatTwoDigits(minute) + ":" + FormatTwoDigits(second);
}

std::string FormatLogTime(const LogTimeStamp& stamp) {
  return FormatLogTime(stamp.hour, stamp.minute, stamp.second);
}

// For example, 0.27 becomes about 0.221, so "0.0" shows 0.2 where rounding 0.27 would also give
// 0.3 for values such as 0.27 → no; 0.29 becomes about 0.241 and shows 0.2 instead of the rounded
// 0.3.
float CutToOneDecimal(float x) { return x >= 0.0f ? x - 0.049f : x + 0.049f; }

float CutToTwoDecimals(float x) { return x >= 0.0f ? x - 0.0049f : x + 0.0049f; }

std::string TextBeforeNul(std::string_view text) {
  auto nul = text.find('\0');
  if (nul == std::string_view::npos) return std::string(text);
  if (nul == 0) return " ";
  return std::string(text.substr(0, nul));
}

std::string PadWithUnderscores(std::string_view text, int width) {
  auto first = text.find_first_not_of(' ');
  std::string trimmed;
  // An all-blank text stays empty and is then padded entirely with underscores.
  if (first != std::string_view::npos) {
    auto last = text.find_last_not_of(' ');
    trimmed = std::string(text.substr(first, last - first + 1));
  }
  if (static_cast<int>(trimmed.size()) < width) {
    std::size_t missing = static_cast<std::size_t>(width) - trimmed.size();
    // At most 12 underscores are added, so a box wider than the text plus 12 stays short.
    trimmed.append(std::min<std::size_t>(missing, 12), '_');
  }
  return trimmed;
}

std::string FixedWidth(std::string_view text, std::size_t width) {
  std::string s(text.substr(0, std::min(text.size(), width)));
  s.resize(width, ' ');
  return s;
}

std::string FormatDecimalsByExpansion(double value, int decimals) {
  if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value < 0 ? "-Inf" : "Inf");
  // The exact decimal expansion, well past the shown digits, decides the rounding: the first
  // hidden digit alone tells whether the rest is at least one half.
  std::array<char, 512> buf{};
  // The magnitude is printed with 30 extra places, and the sign is added back at the end. 512
  // characters hold the roughly 309 integer digits of the largest double plus those places.
  const auto printed = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value),
                                     std::chars_format::fixed, decimals + 30);
  std::string digits(buf.data(), printed.ptr);
  auto point = digits.find('.');
  std::string kept = digits.substr(0, point + 1 + decimals);
  // This index always exists, because the expansion has decimals + 30 digits after the point. With
  // decimals 0, `kept` ends in the point, which is removed below.
  bool roundUp = digits[point + 1 + decimals] >= '5';
  if (roundUp) {
    // The carry runs leftward past the point. If every kept digit was 9, a leading "1" is
    // inserted: 9.96 at one decimal gives "9.9", carries to "0.0", and becomes "10.0".
    int i = static_cast<int>(kept.size()) - 1;
    for (; i >= 0; --i) {
      if (kept[i] == '.') continue;
      if (kept[i] == '9') {
        kept[i] = '0';
      } else {
        ++kept[i];
        break;
      }
    }
    if (i < 0) kept.insert(kept.begin(), '1');
  }
  if (decimals == 0 && !kept.empty() && kept.back() == '.') kept.pop_back();
  bool allZero = kept.find_first_not_of("0.") == std::string::npos;
  // The minus sign is added only when some non-zero digit survives rounding, so -0.04 at one
  // decimal shows "0.0".
  if (value < 0 && !allZero) kept.insert(kept.begin(), '-');
  return kept;
}

std::string FormatDecimals(double value, int decimals) {
  const auto scaled = RoundedScaledMagnitude(value, decimals);
  // Takes the slow path for non-finite values, decimals outside 0..19, or results above 64 bits.
  if (!scaled) return FormatDecimalsByExpansion(value, decimals);
  std::array<char, 48> text;
  char* const end = text.data() + text.size();
  char* first = WriteDigitsBackward(end, *scaled, decimals);
  // There is no sign when the rounded magnitude is zero, so -0.001 at two decimals shows "0.00".
  if (value < 0 && *scaled != 0) *--first = '-';
  return std::string(first, end);
}

std::string FormatTwoDigits(int value) {
  std::string digits = std::to_string(value < 0 ? -static_cast<long>(value) : value);
  if (digits.size() < 2) digits.insert(digits.begin(), '0');
  // The padding applies to the magnitude and the sign goes in front of it: -5 gives "-05".
  return value < 0 ? "-" + digits : digits;
}

std::string FormatGeneralNumber(float value) {
  std::array<char, 64> text;
  return std::string(text.data(), WriteGeneralNumber(text.data(), text.data() + text.size(), value));
}

std::string FormatCount(long value) {
  // The magnitude is negated in unsigned arithmetic, which is defined for every long value, the
  // most negative included.
  const unsigned long magnitude =
      value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  std::array<char, 24> text;
  // The last character is the trailing blank, the digits are written before it, and a sign or
  // blank goes in front: 5 gives " 5 " and -12 gives "-12 ".
  char* const last = text.data() + text.size() - 1;
  *last = ' ';
  char* first = WriteDigitsBackward(last, magnitude, 0);
  *--first = value < 0 ? '-' : ' ';
  return std::string(first, last + 1);
}

std::string FormatNumberItem(float value) {
  std::array<char, 64> text;
  text[0] = value < 0 ? '-' : ' ';
  // The magnitude is written after the sign character at index 0, and the end limit leaves one
  // place for the trailing blank.
  char* end = WriteGeneralNumber(text.data() + 1, text.data() + text.size() - 1, std::fabs(value));
  *end++ = ' ';
  return std::string(text.data(), end);
}

}  // namespace tavo
