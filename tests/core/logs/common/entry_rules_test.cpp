/*
 * Drives the entry rules through DecideEntry with a ScriptedDialogs that records each message
 * shown. For cumulative counts and times, date and time parts and set-up constants it compares the
 * decision, the stored value and the messages in order. The plain tests pin the pieces underneath:
 * in-place trimming in the syntax checks, leading-number parsing, half-to-even rounding, how
 * stored values are shown, the exit date check and the masked-text conversions.
 */
#include "core/logs/common/entry_rules.h"

#include <gtest/gtest.h>

#include "support/scripted_dialogs.h"

namespace tavo {
namespace {

using enum EntryField;
using Texts = std::vector<std::string>;
// String copies of the message constants, so an expected list compares element by element with
// dialogs.texts().
const std::string kRange(kOutOfRangeMessage);
const std::string kBadFloat(kInvalidFloatMessage);
const std::string kBadInteger(kInvalidIntegerMessage);

// stored is in the field's stored units: flight and part times as hundredths, OEI total time as
// tenths, counts and date parts as integers, set-up constants unscaled.
struct EntryCase {
  EntryField field;
  std::string typed;
  bool accepted;
  double stored;   // when accepted
  Texts messages;  // in the order shown
};

// Lets gtest name a failing case by its typed text and field number instead of dumping its bytes.
void PrintTo(const EntryCase& c, std::ostream* out) { *out << '"' << c.typed << "\" field " << static_cast<int>(c.field); }

class EntryDecisionTest : public testing::TestWithParam<EntryCase> {};

TEST_P(EntryDecisionTest, AcceptsOrRefusesWithItsMessages) {
  const EntryCase& c = GetParam();
  test::ScriptedDialogs dialogs;
  // DecideEntry gets a local string, as the checks it runs trim their argument in place.
  std::string text = c.typed;
  const EntryDecision decision = DecideEntry(c.field, text, dialogs);
  EXPECT_EQ(decision.accepted, c.accepted);
  if (c.accepted) {
    // stored is compared only when the entry is accepted; a refusal's value is not checked.
    EXPECT_EQ(decision.stored, c.stored);
  }
  EXPECT_EQ(dialogs.texts(), c.messages);
}

// A text failing the number check shows that check's message, then the range message. Scaled
// values round half to even: "0.125" hours is 12.5 hundredths, stored 12, while "0.375" is 37.5,
// stored 38; OEI "12.25" is 122.5 tenths, stored 122. An empty text counts as 0, and "-1" passes
// the integer check but not the range.
INSTANTIATE_TEST_SUITE_P(
    Cumulative, EntryDecisionTest,
    testing::Values(EntryCase{TotalFlightTime, "9999.99", true, 999999, {}},
                    EntryCase{TotalFlightTime, "10000", false, 0, {kRange}},
                    EntryCase{TotalFlightTime, "0", true, 0, {}},
                    EntryCase{TotalFlightTime, "12.5x", false, 0, {kBadFloat, kRange}},
                    EntryCase{TotalFlightTime, "1.2.3", false, 0, {kBadFloat, kRange}},
                    EntryCase{LastFlightTime, "9.99", true, 999, {}},
                    EntryCase{LastFlightTime, "10", false, 0, {kRange}},
                    // 0.125 and 0.375 hours are 12.5 and 37.5 hundredths: halves go to the even one.
                    EntryCase{TotalFlightTime, "0.125", true, 12, {}},
                    EntryCase{TotalFlightTime, "0.375", true, 38, {}},
                    // The box length limits typing only: a longer text of a value in range is taken.
                    EntryCase{LastFlightTime, "0.125", true, 12, {}},
                    EntryCase{NumberOfFlights, "09999", true, 9999, {}},
                    EntryCase{NumberOfFlights, "10000", false, 0, {kRange}},
                    EntryCase{PartCycles, "2.5", true, 2, {}},
                    EntryCase{PartCycles, "3.5", true, 4, {}},
                    EntryCase{PartCycles, "29999", true, 29999, {}},
                    EntryCase{PartCycles, "30000", false, 0, {kRange}},
                    EntryCase{OeiTotalTime, "12.25", true, 122, {}},
                    EntryCase{OeiTotalTime, "999", true, 9990, {}},
                    EntryCase{PartHours, "9999.9", true, 999990, {}},
                    EntryCase{TsoTime, "50000", true, 5000000, {}},
                    EntryCase{TsnTime, "50000.01", false, 0, {kRange}},
                    EntryCase{NumberOfFlights, "-1", false, 0, {kRange}},
                    EntryCase{NumberOfFlights, "", true, 0, {}},
                    EntryCase{NumberOfFlights, "  42 ", true, 42, {}},
                    EntryCase{NumberOfFlights, "9999", true, 9999, {}},
                    EntryCase{NumberOfFlights, "4-2", false, 0, {kBadInteger, kRange}},
                    EntryCase{ChipBurnCount, "1.5", false, 0, {kBadInteger, kRange}},
                    EntryCase{ChipBurnCount, "1000", false, 0, {kRange}}));

// Here a text that is not an integer shows only the check's message, and a negative year gets the
// year message.
INSTANTIATE_TEST_SUITE_P(
    DateAndTime, EntryDecisionTest,
    testing::Values(EntryCase{Month, "12", true, 12, {}}, EntryCase{Month, "0", false, 0, {std::string(kMonthMessage)}},
                    EntryCase{Month, "13", false, 0, {std::string(kMonthMessage)}},
                    EntryCase{Month, "1a", false, 0, {kBadInteger}},  // the check's message only
                    EntryCase{Day, "1", true, 1, {}}, EntryCase{Day, "32", false, 0, {std::string(kDayMessage)}},
                    EntryCase{Year, "99", true, 99, {}}, EntryCase{Year, "100", false, 0, {std::string(kYearMessage)}},
                    EntryCase{Year, "-1", false, 0, {std::string(kYearMessage)}},
                    EntryCase{Hour, "23", true, 23, {}}, EntryCase{Hour, "24", false, 0, {std::string(kHoursMessage)}},
                    EntryCase{Minute, "60", false, 0, {std::string(kMinutesMessage)}},
                    EntryCase{Second, "59", true, 59, {}},
                    EntryCase{Second, "60", false, 0, {std::string(kSecondsMessage)}}));

// Set-up constants are stored as typed; the cases sit just inside and just outside each bound,
// e.g. Scqgi takes 0.85 to 1.1 but not 0.84 or 1.2.
INSTANTIATE_TEST_SUITE_P(
    SetupConstants, EntryDecisionTest,
    testing::Values(EntryCase{Scqgi, "1.2", false, 0, {kRange}}, EntryCase{Scqgi, "1.1", true, 1.1, {}},
                    EntryCase{Scqgi, "0.85", true, 0.85, {}}, EntryCase{Scqgi, "0.84", false, 0, {kRange}},
                    EntryCase{K8, "-9.9999", true, -9.9999, {}}, EntryCase{K8, "-10", false, 0, {kRange}},
                    EntryCase{Scmgtt, "-11", true, -11, {}}, EntryCase{K2, "99.99", true, 99.99, {}},
                    EntryCase{K2, "100", false, 0, {kRange}},
                    // "721.2000" as shown, edited to "721.200": longer than the box, in range.
                    EntryCase{K5, "721.200", true, 721.2, {}},
                    EntryCase{AltConstant, "100000", false, 0, {kRange}},
                    EntryCase{AltConstant, "99999.99999999", true, 99999.99999999, {}},
                    EntryCase{AltConstant, "-9999.99999999", true, -9999.99999999, {}},
                    EntryCase{AltConstant, "-10000", false, 0, {kRange}}));

// IsValidFloat allows a lone minus and a leading or trailing point. It refuses a minus after
// digits, a second point, an inner blank, a plus and an exponent; each refusal shows one message,
// hence five in all.
TEST(EntryRules, TheChecksTrimInPlaceAndPassAnEmptyText) {
  test::ScriptedDialogs dialogs;
  std::string text = "  -12 ";
  EXPECT_TRUE(IsValidInteger(text, dialogs));
  EXPECT_EQ(text, "-12");
  for (std::string ok : {"", "-", "-.5", "7."}) EXPECT_TRUE(IsValidFloat(ok, dialogs)) << ok;
  for (std::string bad : {"1-", "1..2", "1 2", "+1", "1e3"}) EXPECT_FALSE(IsValidFloat(bad, dialogs)) << bad;
  EXPECT_EQ(dialogs.messages.size(), 5u);
}

// LeadingNumber reads the longest numeric prefix, so "-3.25.1" gives -3.25 and a text with no
// leading digits gives 0. Only exact halves go to the even neighbour; EXPECT_EQ does not tell -0
// from 0.
TEST(EntryRules, LeadingNumberAndHalvesToEven) {
  EXPECT_EQ(LeadingNumber("12.5x"), 12.5);
  EXPECT_EQ(LeadingNumber("x12"), 0);
  EXPECT_EQ(LeadingNumber("-"), 0);
  EXPECT_EQ(LeadingNumber("-3.25.1"), -3.25);
  EXPECT_EQ(LeadingNumber(".5"), 0.5);
  const std::pair<double, double> rounding[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {2.4999, 2}, {2.5001, 3}, {-0.5, -0}, {-1.5, -2}};
  for (auto [value, rounded] : rounding) EXPECT_EQ(RoundHalfEven(value), rounded) << value;
}

// Scaled values are shown back as decimals: 999999 hundredths as "9999.99", OEI tenths 125 as
// "12.5". The last argument sets a constant's decimals; -0.01f widened to double is not exactly
// -0.01, yet four decimals give "-0.0100".
TEST(EntryRules, StoredValuesShowInTheirBoxPatterns) {
  EXPECT_EQ(ShowStoredEntry(TotalFlightTime, 999999, EntryShown::Filled), "9999.99");
  EXPECT_EQ(ShowStoredEntry(LastFlightTime, 5, EntryShown::AfterRefusal), "0.05");
  EXPECT_EQ(ShowStoredEntry(OeiTotalTime, 125, EntryShown::Filled), "12.5");
  EXPECT_EQ(ShowStoredEntry(NumberOfFlights, 7, EntryShown::Filled), "7");
  // Date and time: "00" when filled; after a refusal month and day keep "00", the others
  // and any entry after a text that is not an integer show plain decimals.
  EXPECT_EQ(ShowStoredEntry(Hour, 1, EntryShown::Filled), "01");
  EXPECT_EQ(ShowStoredEntry(Month, 1, EntryShown::AfterRefusal), "01");
  EXPECT_EQ(ShowStoredEntry(Hour, 1, EntryShown::AfterRefusal), "1");
  EXPECT_EQ(ShowStoredEntry(Day, 1, EntryShown::AfterInvalidText), "1");
  EXPECT_EQ(ShowStoredEntry(K8, static_cast<double>(-0.01f), EntryShown::Filled, 4), "-0.0100");
  EXPECT_EQ(ShowStoredEntry(AltConstant, -0.0022967, EntryShown::Filled, 8), "-0.00229670");
}

// Month must be 1 to 12 and day 1 to 31; when both fail, the day's message comes first.
TEST(EntryRules, ExitNeedsADayAndAMonth) {
  struct Case {
    int month, day;
    Texts messages;
  };
  const Case cases[] = {{1, 1, {}},
                        {12, 31, {}},
                        {0, 1, {std::string(kMonthMessage)}},
                        {13, 31, {std::string(kMonthMessage)}},
                        {1, 32, {std::string(kDayMessage)}},
                        {0, 0, {std::string(kDayMessage), std::string(kMonthMessage)}}};
  for (const Case& c : cases) {
    test::ScriptedDialogs dialogs;
    // Only month and day vary; the other stamp fields are held fixed.
    LogTimeStamp stamp{96, static_cast<std::uint8_t>(c.month), static_cast<std::uint8_t>(c.day), 1, 2, 3};
    EXPECT_EQ(DateAllowsLeaving(stamp, dialogs), c.messages.empty()) << c.month << "/" << c.day;
    EXPECT_EQ(dialogs.texts(), c.messages);
  }
}

// MaskedTextToField drops leading blanks, keeps the text up to the first '_' prompt, upper-cases
// it and pads it to the width, so the z in " x y_z______" is lost. FieldToMaskedText stops at the
// first NUL, cuts to the width and trims blanks.
TEST(EntryRules, MaskedBoxesStoreUpperCaseBeforeThePrompts) {
  EXPECT_EQ(MaskedTextToField("ab12________", 12), "AB12        ");
  EXPECT_EQ(MaskedTextToField(" x y_z______", 12), "X Y         ");
  EXPECT_EQ(MaskedTextToField("ab1_____", 8), "AB1     ");
  EXPECT_EQ(MaskedTextToField("N900MD12", 12), "N900MD12    ");
  EXPECT_EQ(FieldToMaskedText(std::string("PCE-KA01\0\0\0\0", 12), 12), "PCE-KA01");
  EXPECT_EQ(FieldToMaskedText("N900MD12ABCD", 8), "N900MD12");
  EXPECT_EQ(FieldToMaskedText("  AB  ", 12), "AB");
}

}  // namespace
}  // namespace tavo
