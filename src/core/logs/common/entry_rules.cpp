/*
 * Holds the table of entry rules, one row per field and indexed by the field's number, and the
 * functions the edit forms call when a box is left. DecideEntry trims and checks the text, reads
 * its leading number, scales it, rounds it half to even for the integer widths, and accepts it
 * only when the typed value lies in the rule's range and the scaled value fits the stored width.
 * ShowStoredEntry turns a stored value back into box text by the same rule. The masked-text
 * helpers convert between a masked box and a fixed-width stored field, and a compile-time check
 * keeps the table in enum order.
 */
#include "core/logs/common/entry_rules.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/logs/common/field_format.h"
#include "core/logs/cumulative/cumulative_values.h"
#include "core/text/ascii_text.h"

namespace tavo {
namespace {

// A short name for the out-of-range message, used by every row that has no message of its own.
constexpr std::string_view kRange = kOutOfRangeMessage;
using enum EntryField;
using enum EntryCheck;
using enum StoredWidth;

// The counts' upper limit is the largest number their box holds (9999 in four characters).
constexpr std::array<EntryRule, 28> kRules{{
    {NumberOfFlights, Integer, 4, 0, 9999, 1, Int16, kRange},
    {TotalFlightTime, Decimal, 7, 0, 9999.99, 100, Int32, kRange},
    {LastFlightTime, Decimal, 4, 0, 9.99, 100, Int32, kRange},
    {ChipBurnCount, Integer, 3, 0, 999, 1, Int16, kRange},
    {SsoCount, Integer, 4, 0, 9999, 1, Int16, kRange},
    {FsoCount, Integer, 4, 0, 9999, 1, Int16, kRange},
    {TsoTime, Decimal, 7, 0, 50000, 100, Int32, kRange},
    {TsnTime, Decimal, 7, 0, 50000, 100, Int32, kRange},
    {OeiExcruns, Integer, 3, 0, 999, 1, Int16, kRange},
    {OeiTotalTime, Decimal, 5, 0, 999, 10, Int16, kRange},
    {PartCycles, Decimal, 5, 0, 29999, 1, Int16, kRange},
    {PartHours, Decimal, 6, 0, 9999.9, 100, Int32, kRange},
    {Month, Integer, 0, 1, 12, 1, Int8, kMonthMessage},
    {Day, Integer, 0, 1, 31, 1, Int8, kDayMessage},
    {Year, Integer, 0, 0, 99, 1, Int8, kYearMessage},
    {Hour, Integer, 0, 0, 23, 1, Int8, kHoursMessage},
    {Minute, Integer, 0, 0, 59, 1, Int8, kMinutesMessage},
    {Second, Integer, 0, 0, 59, 1, Int8, kSecondsMessage},
    {K2, Decimal, 6, 0, 99.99, 1, Float32, kRange},
    {K3, Decimal, 6, 0, 99.9, 1, Float32, kRange},
    {K5, Decimal, 6, 0, 999.9, 1, Float32, kRange},
    {K6, Decimal, 6, 0, 99.9, 1, Float32, kRange},
    {K8, Decimal, 8, -9.9999, 9.9999, 1, Float32, kRange},
    {K9, Decimal, 8, -9.9999, 9.9999, 1, Float32, kRange},
    {Scqbi, Decimal, 6, -7.5, 7.5, 1, Float32, kRange},
    {Scqgi, Decimal, 6, 0.85, 1.1, 1, Float32, kRange},
    {Scmgtt, Decimal, 6, -11, 120, 1, Float32, kRange},
    {AltConstant, Decimal, 14, -9999.99999999, 99999.99999999, 1, Float64, kRange},
}};

// RuleFor looks a rule up by its field's number: each row must sit at its field's place.
constexpr bool RulesInFieldOrder() {
  for (std::size_t k = 0; k < kRules.size(); ++k)
    if (kRules[k].field != static_cast<EntryField>(k)) return false;
  return true;
}
// Checked at compile time: adding, removing or moving a row without the matching enumerator breaks
// the build instead of making RuleFor return the wrong row.
static_assert(RulesInFieldOrder());

// Trims `text` in place first, so the caller keeps the trimmed text. It then scans each character:
// a "-" passes only at index 0, and a "." passes only once and only when `pointAllowed`. The first
// other character shows `message` and returns false. An empty text or a lone "-" passes, and
// "-1.2.3" fails at its second point.
bool IsValidNumber(std::string& text, Dialogs& dialogs, bool pointAllowed, std::string_view message) {
  text = std::string(TrimBlanks(text));
  bool pointSeen = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') continue;
    if (c == '-' && i == 0) continue;
    if (c == '.' && pointAllowed && !pointSeen) {
      pointSeen = true;
      continue;
    }
    dialogs.message(message);
    return false;
  }
  return true;
}

// Tests the scaled value against the type it is stored in. Int8 uses the unsigned 8-bit range
// 0..255, Float32 the largest float magnitude, and Float64 only finiteness.
bool FitsWidth(double stored, StoredWidth width) {
  switch (width) {
    case Int8: return stored >= 0 && stored <= std::numeric_limits<std::uint8_t>::max();
    case Int16:
      return stored >= std::numeric_limits<std::int16_t>::min() && stored <= std::numeric_limits<std::int16_t>::max();
    case Int32:
      return stored >= std::numeric_limits<std::int32_t>::min() && stored <= std::numeric_limits<std::int32_t>::max();
    case Float32: return std::fabs(stored) <= std::numeric_limits<float>::max();
    case Float64: return std::isfinite(stored);
  }
  return false;
}

bool IsIntegerWidth(StoredWidth width) { return width == Int8 || width == Int16 || width == Int32; }

}  // namespace

// Indexes the table by the enumerator's value, which is correct only because of the ordering
// checked above.
const EntryRule& RuleFor(EntryField field) { return kRules[static_cast<std::size_t>(field)]; }

// Relies on Month through Second being contiguous in the enum.
bool IsDateOrTime(EntryField field) { return field >= Month && field <= Second; }

bool IsValidInteger(std::string& text, Dialogs& dialogs) {
  return IsValidNumber(text, dialogs, false, kInvalidIntegerMessage);
}

bool IsValidFloat(std::string& text, Dialogs& dialogs) { return IsValidNumber(text, dialogs, true, kInvalidFloatMessage); }

// Skips an optional sign, then takes digits and at most one point, stopping at the first other
// character. For example, "12.5kg" gives 12.5, "-.5" gives -0.5, and "", "-" or "." give 0. A "+"
// is dropped before parsing because from_chars does not accept it.
double LeadingNumber(std::string_view text) {
  std::size_t end = 0;
  if (end < text.size() && (text[end] == '-' || text[end] == '+')) ++end;
  bool digits = false;
  bool point = false;
  for (; end < text.size(); ++end) {
    const char c = text[end];
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return 0;
  std::string_view number = text.substr(0, end);
  if (number.front() == '+') number.remove_prefix(1);
  double value = 0;
  std::from_chars(number.data(), number.data() + number.size(), value);
  return value;
}

// Floors the value and looks at the fraction; only an exact half chooses the even neighbour. For
// -2.5, below is -3 and the fraction is 0.5; fmod(-3, 2) is -1, so the result is -2.
double RoundHalfEven(double value) {
  const double below = std::floor(value);
  const double fraction = value - below;
  if (fraction < 0.5) return below;
  if (fraction > 0.5) return below + 1;
  return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

EntryDecision DecideEntry(EntryField field, std::string& text, Dialogs& dialogs) {
  const EntryRule& rule = RuleFor(field);
  // The check runs in every case, and a malformed text still has its leading number read below.
  const bool wellFormed = rule.check == Integer ? IsValidInteger(text, dialogs) : IsValidFloat(text, dialogs);
  const double value = LeadingNumber(text);
  // For example, TotalFlightTime "12.5" gives 12.5 × 100 = 1250, which the Int32 width then rounds
  // (here unchanged).
  double stored = value * rule.scale;
  if (IsIntegerWidth(rule.width)) stored = RoundHalfEven(stored);
  // The box length limits typing only: a longer text of an accepted value ("721.200" shown
  // as "721.2000", "0.125") is taken like any other.
  const bool inRange = value >= rule.minimum && value <= rule.maximum && FitsWidth(stored, rule.width);
  if (wellFormed && inRange) return {true, true, stored};
  // A date or time text that is not an integer has had its message from the check.
  if (!IsDateOrTime(field) || wellFormed) dialogs.message(rule.refusedMessage);
  // A refused entry carries stored 0. The caller uses `wellFormed` to choose how the box is shown
  // again.
  return {false, wellFormed, 0};
}

// The stored value is truncated to an int32 for every display except the float widths. Date and
// time use two digits when Filled, or after a refusal for Month and Day only; other cases are
// plain. The float widths use `decimals` places, scale 100 and scale 10 are passed as the scaled
// integer to the hundredths and tenths formats, and anything else is shown plain.
std::string ShowStoredEntry(EntryField field, double stored, EntryShown when, int decimals) {
  const EntryRule& rule = RuleFor(field);
  const auto whole = static_cast<std::int32_t>(stored);
  if (IsDateOrTime(field)) {
    const bool twoDigits =
        when == EntryShown::Filled || (when == EntryShown::AfterRefusal && (field == Month || field == Day));
    return twoDigits ? FormatTwoDigits(whole) : std::to_string(whole);
  }
  if (rule.width == Float32 || rule.width == Float64) return FormatDecimals(stored, decimals);
  if (rule.scale == 100) return FormatHundredths(whole);
  if (rule.scale == 10) return FormatTenths(whole);
  return std::to_string(whole);
}

bool DateAllowsLeaving(const LogTimeStamp& stamp, Dialogs& dialogs) {
  // Both tests always run, so a stamp with a bad day and a bad month shows both messages, day
  // first.
  bool allowed = true;
  if (stamp.day < 1 || stamp.day > 31) {
    dialogs.message(kDayMessage);
    allowed = false;
  }
  if (stamp.month < 1 || stamp.month > 12) {
    dialogs.message(kMonthMessage);
    allowed = false;
  }
  return allowed;
}

std::string MaskedTextToField(std::string_view shown, std::size_t width) {
  // When there is no "_", find returns npos and the whole text is kept. FixedWidth then cuts or
  // blank-pads the result to `width`.
  const std::string text = ToUpperAscii(TrimBlanks(shown.substr(0, shown.find('_'))));
  return FixedWidth(text, width);
}

std::string FieldToMaskedText(std::string_view field, std::size_t positions) {
  std::string text(TextOfField(field));
  // A field longer than the box is cut to `positions` characters.
  return text.substr(0, std::min(text.size(), positions));
}

}  // namespace tavo
