#pragma once
// The checks every typed entry of the cumulative and setup edit forms goes through when the
// user leaves its box: one table of rules (check, maximum length, range with both ends
// included, scale and stored width), the integer and decimal checks with their messages, the
// date and time messages, and the day and month check before an edit is left. The forms only
// ask these rules; nothing here needs a screen.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/logs/common/log_time_stamp.h"
#include "core/shell/dialogs.h"

namespace tavo {

inline constexpr std::string_view kOutOfRangeMessage = "Number Out Of Range, Please re-enter";
inline constexpr std::string_view kInvalidIntegerMessage = "Invalid integer number, Please re-enter";
inline constexpr std::string_view kInvalidFloatMessage = "Invalid float number, Please re-enter";
inline constexpr std::string_view kYearMessage = " YEAR must be between 0 and 99 ";
inline constexpr std::string_view kMonthMessage = " MONTH must be between 1 and 12 ";
inline constexpr std::string_view kDayMessage = " DAY must be between 1 and 31 ";
inline constexpr std::string_view kHoursMessage = " HOURS must be between 0 and 23 ";
inline constexpr std::string_view kMinutesMessage = " MINUTES must be between 0 and 59 ";
inline constexpr std::string_view kSecondsMessage = " SECONDS must be between 0 and 59 ";

// Every kind of entry box of the two edit forms.
enum class EntryField {
  // Cumulative log.
  NumberOfFlights, TotalFlightTime, LastFlightTime, ChipBurnCount,
  SsoCount, FsoCount, TsoTime, TsnTime, OeiExcruns, OeiTotalTime, PartCycles, PartHours,
  // The time stamp of either log.
  Month, Day, Year, Hour, Minute, Second,
  // Setup constants, each engine alike.
  K2, K3, K5, K6, K8, K9, Scqbi, Scqgi, Scmgtt, AltConstant,
};

enum class EntryCheck { Integer, Decimal };
enum class StoredWidth { Int8, Int16, Int32, Float32, Float64 };

struct EntryRule {
  EntryField field;
  EntryCheck check;
  int maxLength;  // characters the user may type into the box; 0 for no limit
  double minimum;
  double maximum;
  double scale;  // stored = value * scale (rounded to an integer for the integer widths)
  StoredWidth width;
  // Shown when a number is refused: the out-of-range message, or for the date and time
  // boxes their own message (shown only when the text is an integer).
  std::string_view refusedMessage;
};

const EntryRule& RuleFor(EntryField field);
bool IsDateOrTime(EntryField field);

// Trims blanks off `text` in place; true when it holds only digits with at most a leading
// "-" (an empty text passes). Otherwise shows "Invalid integer number, Please re-enter".
bool IsValidInteger(std::string& text, Dialogs& dialogs);
// As IsValidInteger, one "." also allowed; shows "Invalid float number, Please re-enter".
bool IsValidFloat(std::string& text, Dialogs& dialogs);

// The number the text starts with (sign, digits, one point), 0 when it starts with none.
double LeadingNumber(std::string_view text);

// Rounds to the nearest integer, halves to the even neighbour: 2.5 -> 2, 3.5 -> 4.
double RoundHalfEven(double value);

struct EntryDecision {
  bool accepted = false;
  bool wellFormed = false;  // the text passed its integer or decimal check
  double stored = 0;        // the value to store, scaled and rounded as the rule says
};

// Checks a typed entry as the box is left: its check runs in every case (and shows its own
// message), then the value must lie in range and fit the stored width. The box length only
// limits typing: a longer text of an accepted value is accepted.
// A refused entry shows the rule's message (date and time: only for an integer text).
// `text` is trimmed in place.
EntryDecision DecideEntry(EntryField field, std::string& text, Dialogs& dialogs);

enum class EntryShown {
  Filled,           // when the form fills itself, and after an accepted entry
  AfterRefusal,     // a number out of range: reset to the stored value
  AfterInvalidText  // a date or time text that is not an integer: plain decimal
};

// How a box shows its stored value: counts plain, hundredths "0.00" and tenths "0.0" (cut),
// date and time "00" when filled; the setup constants with `decimals` places.
std::string ShowStoredEntry(EntryField field, double stored, EntryShown when, int decimals = 4);

// The exit check of an edit: shows the day message, then the month message, for a stored
// day outside 1..31 or month outside 1..12. True when neither was shown.
bool DateAllowsLeaving(const LogTimeStamp& stamp, Dialogs& dialogs);

// A masked box's text as stored: cut before the first "_" prompt, trimmed, upper case,
// left-aligned and blank-filled to `width`: "ab12________" -> "AB12" and eight blanks.
std::string MaskedTextToField(std::string_view shown, std::size_t width);
// What a masked box of `positions` shows of a stored field before its prompts: the field
// before any NUL, trimmed, cut to the box.
std::string FieldToMaskedText(std::string_view field, std::size_t positions);

}  // namespace tavo
