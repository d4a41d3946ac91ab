/*
 * Checks the text formatters behind the log reports, one table of inputs and expected strings per
 * formatter. The formatters covered are dates from a two-digit year, times, cut counter quotients,
 * fixed-decimal rounding, NUL-ended and padded text fields, and spaced count items. FormatDecimals
 * gets the closest check. Hand-picked ties and near-ties come first. Then 20000 seeded random
 * values are compared with a separate reference rounder, which reads the digits that snprintf
 * prints for the value's exact decimal expansion.
 */
#include "core/logs/common/field_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <iterator>
#include <random>
#include <string>

namespace tavo {
namespace {

// Years 90 to 99 are expected as 19xx and 0 to 89 as 20xx, so 89 gives 2089 and 90 gives 1990.
// Month 0 drops the month name ("7 1996"), and months 13 and -1 give "Invalid Date". A year of 150
// is expected to print as "19150", so the year itself is not range checked.
TEST(FormatLogDate, CenturyThresholdAndMonths) {
  struct Case { int year, month, day; const char* text; };
  const Case cases[] = {
      {96, 1, 1, "Jan 1 1996"},   {3, 12, 25, "Dec 25 2003"}, {0, 6, 9, "Jun 9 2000"},
      {5, 2, 28, "Feb 28 2005"},  {89, 7, 4, "Jul 4 2089"},   {90, 7, 4, "Jul 4 1990"},
      {99, 11, 30, "Nov 30 1999"}, {96, 0, 7, "7 1996"},       {96, 13, 1, "Invalid Date"},
      {96, -1, 1, "Invalid Date"}, {150, 1, 1, "Jan 1 19150"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatLogDate(c.year, c.month, c.day), c.text) << c.year << "/" << c.month << "/" << c.day;
}

// The LogTimeStamp overload uses the last three of its six fields: {96, 1, 1, 7, 5, 9} prints as
// 7:05:09.
TEST(FormatLogTime, HourUnpaddedMinuteSecondTwoDigits) {
  EXPECT_EQ(FormatLogTime(1, 59, 59), "1:59:59");
  EXPECT_EQ(FormatLogTime(14, 5, 0), "14:05:00");
  EXPECT_EQ(FormatLogTime(0, 0, 7), "0:00:07");
  EXPECT_EQ(FormatLogTime(23, 5, 0), "23:05:00");
  EXPECT_EQ(FormatLogTime(LogTimeStamp{96, 1, 1, 7, 5, 9}), "7:05:09");
}

// Dividing a counter by 10 or 100 rarely gives an exact binary value. The Cut functions must leave
// a value that FormatDecimals prints as the exact quotient, so 12345 / 100 shows "123.45" and -5 /
// 100 shows "-0.05".
TEST(CutDecimals, ScaledCountersShowTheirExactQuotient) {
  struct Case { float value; int decimals; const char* text; };
  const Case cases[] = {
      {CutToTwoDecimals(12345 / 100.0f), 2, "123.45"},
      {CutToTwoDecimals(1 / 100.0f), 2, "0.01"},
      {CutToTwoDecimals(0 / 100.0f), 2, "0.00"},
      {CutToOneDecimal(37 / 10.0f), 1, "3.7"},
      {CutToOneDecimal(125 / 10.0f), 1, "12.5"},
      {CutToOneDecimal(0.0f), 1, "0.0"},
      {CutToTwoDecimals(-5 / 100.0f), 2, "-0.05"},
      {CutToOneDecimal(-37 / 10.0f), 1, "-3.7"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatDecimals(c.value, c.decimals), c.text) << c.value;
}

// Floats widened to double still print as written: 91.1f shows "91.10" although its double value
// is just below 91.1. True ties go away from zero, so 0.25 gives "0.3" and -0.25 gives "-0.3". A
// negative value that rounds to zero loses its sign. 9.96 carries into a new digit as "10.0", and
// 0 decimals prints no point.
TEST(FormatDecimals, PatternsRoundHalfAwayFromZero) {
  struct Case { double value; int decimals; const char* text; };
  const Case cases[] = {
      {91.1f, 2, "91.10"},         {-0.01f, 4, "-0.0100"},  {-0.0022967, 8, "-0.00229670"},
      {1150, 8, "1150.00000000"},  {97.1, 1, "97.1"},       {-0.5, 1, "-0.5"},
      {0.25, 1, "0.3"},            {-0.25, 1, "-0.3"},      {0.04, 1, "0.0"},
      {-0.04, 1, "0.0"},           {9.96, 1, "10.0"},       {1942 / 20.0f, 1, "97.1"},
      {1234.56, 0, "1235"},        {-4.4, 0, "-4"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatDecimals(c.value, c.decimals), c.text) << c.value;
}

// Ties and near-ties are decided by the exact binary value; zero shows no sign; values whose
// scaled integer no longer fits in 64 bits still print every digit.
TEST(FormatDecimals, ExactBinaryValueDecidesTheLastDigit) {
  struct Case { double value; int decimals; const char* text; };
  // 2.675 and 1.005 are stored just below the tie, so they round down. 0.125 is exact, so it is a
  // true tie and rounds away to 0.13. The two nextafter cases show that one step of the last bit
  // decides the digit. 18446744073709551615.0 is stored as 2^64, which is why it prints ...616.
  // 1e22 and -1e20 are too large for a 64-bit scaled integer, yet every digit must still appear.
  const Case cases[] = {
      {0.35, 1, "0.3"},  // 0.34999...
      {0.45, 1, "0.5"},  // 0.45000...01
      {0.15, 1, "0.1"},
      {std::nextafter(0.05, 1.0), 1, "0.1"},
      {std::nextafter(0.05, 0.0), 1, "0.0"},
      {2.675, 2, "2.67"},
      {1.005, 2, "1.00"},
      {0.125, 2, "0.13"},
      {-0.125, 2, "-0.13"},
      {9.995, 2, "9.99"},
      {9.9951, 2, "10.00"},
      {0.5, 0, "1"},
      {2.5, 0, "3"},
      {-0.5, 0, "-1"},
      {0.49999999999999994, 0, "0"},
      {0.0, 4, "0.0000"},
      {-0.0, 1, "0.0"},
      {-0.00004, 4, "0.0000"},
      {-0.00005, 4, "-0.0001"},
      {0.000000005, 8, "0.00000001"},
      {0.000000015, 8, "0.00000001"},
      {5e-324, 8, "0.00000000"},
      {-5e-324, 8, "0.00000000"},
      {1e15, 2, "1000000000000000.00"},
      {184467440737.09552, 8, "184467440737.09552002"},
      {1e12, 8, "1000000000000.00000000"},
      {18446744073709551615.0, 0, "18446744073709551616"},
      {1e22, 0, "10000000000000000000000"},
      {-1e20, 1, "-100000000000000000000.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatDecimals(c.value, c.decimals), c.text) << c.value;
}

// `value` rounded half away from zero to `decimals` places, read from the exact decimal
// expansion that the C library prints (30 digits past the shown ones decide: the first hidden
// digit tells whether the rest is at least one half). Written here apart from the formatter, so
// that both of its ways (integer arithmetic and its fallback for large values) are checked.
std::string RoundedFromPrintedExpansion(double value, int decimals) {
  // The random test stays below 1e14 in size and uses at most 8 decimals. That means at most 15
  // integer digits, a point and 38 places, far under the 512 bytes here.
  char printed[512];
  // The magnitude is printed and rounded here, and the sign is put back at the end. Rounding the
  // magnitude up is what makes the result half away from zero.
  std::snprintf(printed, sizeof printed, "%.*f", decimals + 30, std::fabs(value));
  std::string digits(printed);
  const std::size_t point = digits.find('.');
  // Keeps the integer part, the point and `decimals` digits. With 0 decimals this ends in the
  // point, which is removed further down.
  std::string kept = digits.substr(0, point + 1 + static_cast<std::size_t>(decimals));
  if (digits[point + 1 + static_cast<std::size_t>(decimals)] >= '5') {
    // Adds one at the last kept digit, walking right to left past the point. Each 9 becomes 0 and
    // carries left. A carry out of the first digit puts a 1 in front, so "9.99" with a hidden 5
    // becomes "10.00".
    std::size_t i = kept.size();
    while (i > 0) {
      char& c = kept[--i];
      if (c == '.') continue;
      if (c != '9') {
        ++c;
        break;
      }
      c = '0';
      if (i == 0) kept.insert(kept.begin(), '1');
    }
  }
  // With 0 decimals, `kept` ends in the point, and it is dropped here.
  if (kept.back() == '.') kept.pop_back();
  // The minus sign goes back only if a nonzero digit survived, so -0.04 at one place gives "0.0",
  // which matches the formatter's unsigned zero.
  if (value < 0 && kept.find_first_not_of("0.") != std::string::npos) kept.insert(kept.begin(), '-');
  return kept;
}

// Random values of every magnitude the reports meet, and values one step either side of a tie,
// against the digits read from the full decimal expansion.
TEST(FormatDecimals, MatchesTheFullExpansion) {
  // A fixed seed makes every run draw the same 20000 values, so a failure repeats.
  std::mt19937_64 random(20240611);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_int_distribution<int> magnitude(-9, 14);
  const int patterns[] = {0, 1, 2, 4, 5, 7, 8};
  for (int i = 0; i < 20000; ++i) {
    const int decimals = patterns[i % std::size(patterns)];
    // A value in (-1, 1) scaled by 10^-9 to 10^14 covers sizes from tiny fractions up to just
    // below 1e14.
    double value = unit(random) * std::pow(10.0, magnitude(random));
    // Odd indices replace the value with one near a tie. When i % 4 is 1 it steps one value toward
    // zero. When i % 8 is 7 it steps one value away from zero. When i % 8 is 3 it is the computed
    // tie itself.
    if (i % 2 == 1) {
      // Next to a tie: (k + 0.5) / 10^decimals, nudged by one step.
      const double scale = std::pow(10.0, decimals);
      // The tie is the midpoint after the nearest k at this scale. For example 0.123 with 2
      // decimals gives k = 12 and a tie at 0.125. (k + 0.5) is never zero, so the tie is never
      // zero.
      const double tie = (std::round(value * scale) + 0.5) / scale;
      // 2 * tie has the tie's sign and a larger size, so stepping toward it moves away from zero
      // for negative ties too.
      value = std::nextafter(tie, i % 4 == 1 ? 0.0 : 2 * tie);
      if (i % 8 == 3) value = tie;
    }
    // ASSERT stops at the first mismatch, and hexfloat prints the exact bits of the failing value.
    ASSERT_EQ(FormatDecimals(value, decimals), RoundedFromPrintedExpansion(value, decimals))
        << std::hexfloat << value << " decimals " << decimals;
  }
}

// Values below 10 get a leading zero, and values of 100 and up keep all their digits.
TEST(FormatTwoDigits, AtLeastTwoDigits) {
  EXPECT_EQ(FormatTwoDigits(0), "00");
  EXPECT_EQ(FormatTwoDigits(7), "07");
  EXPECT_EQ(FormatTwoDigits(59), "59");
  EXPECT_EQ(FormatTwoDigits(123), "123");
}

// A field of only NULs gives a single space, not an empty string. Text after the first NUL is
// dropped, and trailing spaces stay when there is no NUL.
TEST(TextFields, TextBeforeNul) {
  EXPECT_EQ(TextBeforeNul(std::string(12, '\0')), " ");
  EXPECT_EQ(TextBeforeNul(std::string("ABCD") + std::string(8, '\0')), "ABCD");
  EXPECT_EQ(TextBeforeNul("AB12        "), "AB12        ");
  EXPECT_EQ(TextBeforeNul(std::string("MD\0XXXXXXXXX", 12)), "MD");
}

// Surrounding spaces are trimmed before padding, so "  XY  " at width 8 becomes "XY______" and
// twelve spaces become twelve underscores. A text already at full width is left as is.
TEST(TextFields, PadWithUnderscores) {
  EXPECT_EQ(PadWithUnderscores("AB123", 12), "AB123_______");
  EXPECT_EQ(PadWithUnderscores(std::string(12, ' '), 12), "____________");
  EXPECT_EQ(PadWithUnderscores("123456789012", 12), "123456789012");
  EXPECT_EQ(PadWithUnderscores("  XY  ", 8), "XY______");
  EXPECT_EQ(PadWithUnderscores("", 20), std::string(12, '_'));
}

// Longer text is cut to the width, and shorter text is padded on the right with spaces.
TEST(TextFields, FixedWidthCutsOrPads) {
  EXPECT_EQ(FixedWidth("MD900ABCDEFG", 8), "MD900ABC");
  EXPECT_EQ(FixedWidth("MD", 8), "MD      ");
}

// Counts get a leading and a trailing space, and a minus sign takes the place of the leading
// space, down to the int16 minimum -32768. Number items show one decimal only when there is a
// fraction, so 20.0 gives " 20 " and -3.5 gives "-3.5 ". General numbers get no spaces.
TEST(NumberItems, CountsAndGeneralNumbers) {
  EXPECT_EQ(FormatCount(5), " 5 ");
  EXPECT_EQ(FormatCount(0), " 0 ");
  EXPECT_EQ(FormatCount(-12), "-12 ");
  EXPECT_EQ(FormatCount(-32768), "-32768 ");
  EXPECT_EQ(FormatNumberItem(-35 / 10.0f), "-3.5 ");
  EXPECT_EQ(FormatNumberItem(200 / 10.0f), " 20 ");
  EXPECT_EQ(FormatNumberItem(0.0f), " 0 ");
  EXPECT_EQ(FormatGeneralNumber(215 / 10.0f), "21.5");
  EXPECT_EQ(FormatGeneralNumber(-3.0f), "-3");
}

}  // namespace
}  // namespace tavo
