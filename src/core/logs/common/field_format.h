#pragma once
// How every view, text file and printed report turns stored log fields into text:
// dates and times, the cut before one or two decimals, fixed-width text fields and the
// number patterns "0.0", "0.00", "0.0000", "0.00000000" and "00".

#include <string>
#include <string_view>

#include "core/logs/common/log_time_stamp.h"

namespace tavo {

// "Jan 1 1996": month name, day without padding, century from the year (90 and above is
// 19xx, below is 20xx), two-digit year. A month outside 0..12 gives "Invalid Date"; month 0
// gives no month name.
std::string FormatLogDate(int year, int month, int day);
std::string FormatLogDate(const LogTimeStamp& stamp);

// "1:59:59": hour without padding, minute and second with two digits.
std::string FormatLogTime(int hour, int minute, int second);
std::string FormatLogTime(const LogTimeStamp& stamp);

// Moves x toward zero by 0.049 (0.0049) so that "0.0" ("0.00") shows the value cut to its
// decimals instead of rounded. The performance margin rule of the trend log is the same cut.
float CutToOneDecimal(float x);
float CutToTwoDecimals(float x);

// The text before the first NUL; a single blank when the NUL comes first.
std::string TextBeforeNul(std::string_view text);

// Trims blanks, then pads with underscores up to `width` (at most 12 are added).
std::string PadWithUnderscores(std::string_view text, int width);

// Left-aligned in exactly `width` characters: cut, or padded with blanks.
std::string FixedWidth(std::string_view text, std::size_t width);

// The patterns "0.0" (decimals 1), "0.00", "0.0000", "0.00000000": at least one digit before
// the point, exactly `decimals` after it, the last rounded half away from zero. A value that
// rounds to zero shows no minus sign.
std::string FormatDecimals(double value, int decimals);

// The same digits read from the value's full decimal expansion: slow, for any magnitude.
// FormatDecimals falls back to it where its integer arithmetic would overflow.
std::string FormatDecimalsByExpansion(double value, int decimals);

// The pattern "00": at least two digits.
std::string FormatTwoDigits(int value);

// Shortest general form of a number: 21.5, -3, 0.
std::string FormatGeneralNumber(float value);

// A count item of the text reports: a blank (or "-"), the digits, a trailing blank: " 5 ".
std::string FormatCount(long value);

// A number item that is not a count: written like a count, digits in the shortest general form.
std::string FormatNumberItem(float value);

}  // namespace tavo
