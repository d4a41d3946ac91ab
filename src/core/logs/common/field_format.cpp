#include "core/logs/common/field_format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace tavo {
namespace {

constexpr std::array<const char*, 13> kMonthNames = {"",     "Jan ", "Feb ", "Mar ", "Apr ",
                                                     "May ", "Jun ", "Jul ", "Aug ", "Sep ",
                                                     "Oct ", "Nov ", "Dec "};

}  // namespace

std::string FormatLogDate(int year, int month, int day) {
  if (month < 0 || month > 12) return "Invalid Date";
  std::string text = kMonthNames[month];
  text += std::to_string(day);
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
  if (first != std::string_view::npos) {
    auto last = text.find_last_not_of(' ');
    trimmed = std::string(text.substr(first, last - first + 1));
  }
  if (static_cast<int>(trimmed.size()) < width) {
    std::size_t missing = static_cast<std::size_t>(width) - trimmed.size();
    trimmed.append(std::min<std::size_t>(missing, 12), '_');
  }
  return trimmed;
}

std::string FixedWidth(std::string_view text, std::size_t width) {
  std::string s(text.substr(0, std::min(text.size(), width)));
  s.resize(width, ' ');
  return s;
}

std::string FormatDecimals(double value, int decimals) {
  if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value < 0 ? "-Inf" : "Inf");
  // The exact decimal expansion, well past the shown digits, decides the rounding: the first
  // hidden digit alone tells whether the rest is at least one half.
  std::array<char, 512> buf{};
  const auto printed = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value),
                                     std::chars_format::fixed, decimals + 30);
  std::string digits(buf.data(), printed.ptr);
  auto point = digits.find('.');
  std::string kept = digits.substr(0, point + 1 + decimals);
  bool roundUp = digits[point + 1 + decimals] >= '5';
  if (roundUp) {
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
  if (value < 0 && !allZero) kept.insert(kept.begin(), '-');
  return kept;
}

std::string FormatTwoDigits(int value) {
  std::string digits = std::to_string(value < 0 ? -static_cast<long>(value) : value);
  if (digits.size() < 2) digits.insert(digits.begin(), '0');
  return value < 0 ? "-" + digits : digits;
}

std::string FormatGeneralNumber(float value) {
  if (value == 0.0f) return "0";
  std::array<char, 64> buf{};
  auto result = std::to_chars(buf.data(), buf.data() + buf.size(), value);
  return std::string(buf.data(), result.ptr);
}

std::string FormatCount(long value) {
  unsigned long magnitude = value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  std::string digits = std::to_string(magnitude);
  return (value < 0 ? "-" : " ") + digits + " ";
}

std::string FormatNumberItem(float value) {
  std::string digits = FormatGeneralNumber(std::fabs(value));
  return (value < 0 ? "-" : " ") + digits + " ";
}

}  // namespace tavo
