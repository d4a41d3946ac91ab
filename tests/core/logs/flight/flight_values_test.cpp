// Values derived from the flight log records: exceedance types, margins, T1, sides, pedal
// position, OAT and the fault bit lists.

#include <gtest/gtest.h>

#include "core/logs/flight/exceedance_types.h"
#include "core/logs/flight/fault_bits.h"
#include "core/logs/flight/flight_values.h"

namespace tavo {
namespace {

// Each case sets peak and threshold3 to the same raw value, so the scaled peak and threshold[2]
// must agree. The divisor shows in the ratio: code 13 turns 2100 into 105 (divide by 20) and code
// 49 turns 355 into 35.5 (divide by 10). The 12-character serials come back padded to 14, and a
// side the type doesn't concern reads "NOT APPLICABLE". Unknown codes get a blank unit and their
// raw value unscaled.
TEST(ExceedanceTypes, NameUnitDivisorAndSerials) {
  struct Case {
    int code;
    std::int16_t raw;
    const char* name;
    const char* unit;
    float scaled;
    const char* left;
    const char* right;
  };
  const char* kLeft = "LSN-0001    ";
  const char* kRight = "RSN-0002    ";
  const Case cases[] = {
      {1, 870, "LT ENG EGT      ", "DEG C", 870, "LSN-0001      ", "NOT APPLICABLE"},
      {13, 2100, "LT ENG NG       ", "%    ", 105, "LSN-0001      ", "NOT APPLICABLE"},
      {49, 355, "XMSN PRES LOW   ", "%PSI ", 35.5f, "NOT APPLICABLE", "NOT APPLICABLE"},
      {7, 12, "XMSN TQ SPLIT   ", "%    ", 12, "LSN-0001      ", "RSN-0002      "},
      {45, 110, "LT XMSN TQ      ", "%    ", 110, "LSN-0001      ", "NOT APPLICABLE"},
      {46, 107, "NR OVER SPEED   ", "%    ", 107, "NOT APPLICABLE", "NOT APPLICABLE"},
      {50, 110, "RT XMSN TQ      ", "%    ", 110, "NOT APPLICABLE", "RSN-0002      "},
      {53, 900, "HOOK WEIGHT     ", "LBS  ", 900, "NOT APPLICABLE", "NOT APPLICABLE"},
      {9, 900, "Unknown XCD Type", "     ", 900, "NOT APPLICABLE", "NOT APPLICABLE"},
      {0, -4, "Unknown XCD Type", "     ", -4, "NOT APPLICABLE", "NOT APPLICABLE"},
  };
  for (const auto& c : cases) {
    ExceedanceRecord r;
    r.typeCode = static_cast<std::uint8_t>(c.code);
    r.peak = c.raw;
    r.threshold3 = c.raw;
    r.leftEngineSerial = kLeft;
    r.rightEngineSerial = kRight;
    auto v = DeriveExceedanceValues(r);
    // In the table, only codes 9 and 0 fall outside the type list.
    EXPECT_EQ(v.knownType, c.code != 9 && c.code != 0) << c.code;
    EXPECT_EQ(v.typeName, c.name) << c.code;
    EXPECT_EQ(v.unit, c.unit) << c.code;
    EXPECT_FLOAT_EQ(v.peak, c.scaled) << c.code;
    EXPECT_FLOAT_EQ(v.threshold[2], c.scaled) << c.code;
    EXPECT_EQ(v.leftSerialText, c.left) << c.code;
    EXPECT_EQ(v.rightSerialText, c.right) << c.code;
  }
  // Every listed code is known, every other one unknown.
  int known = 0;
  // This scans all 256 byte values. The count pins the type table at 26 entries, so adding or
  // dropping a type changes it.
  for (int code = 0; code < 256; ++code) known += FindExceedanceType(static_cast<std::uint8_t>(code)) != nullptr;
  EXPECT_EQ(known, 26);
}

// The cases show that the margin is not plainly rounded: 2.36 gives 2.3 and -0.26 gives -0.2, yet
// 2.3995 gives 2.4.
TEST(TrendValues, MarginT1AndSide) {
  const std::pair<float, const char*> margins[] = {
      {2.36f, "2.3"}, {-2.36f, "-2.3"}, {0.06f, "0.0"}, {2.3995f, "2.4"}, {-0.26f, "-0.2"}, {0.0f, "0.0"}};
  for (auto [m, text] : margins) EXPECT_EQ(FormatMargin(m), text) << m;
  // -32768 is the only T1 value read as invalid. -32767.5, just above it, prints as a number.
  EXPECT_EQ(T1Text(-32768.0f), "Invalid T1");
  EXPECT_EQ(T1Text(-32767.5f), "-32767.5");
  // Side 0 is LEFT, and any other value, even -1, reads RIGHT.
  EXPECT_EQ(EngineSideText(0), "LEFT");
  EXPECT_EQ(EngineSideText(1), "RIGHT");
  EXPECT_EQ(EngineSideText(-1), "RIGHT");
}

TEST(DataLogValues, PedalOatAndAircraftField) {
  // 0x8000 cast to int16 is -32768, the invalid marker. -32767 prints as a plain number.
  EXPECT_EQ(PedalPositionText(static_cast<std::int16_t>(0x8000)), "Invalid");
  EXPECT_EQ(PedalPositionText(-32767), "-32767");
  // OAT is held in tenths of a degree, so -35 is -3.5. A whole value drops the decimal: 200 gives
  // "20" and 0 gives "0".
  EXPECT_EQ(OatText(-35), "-3.5");
  EXPECT_EQ(OatText(200), "20");
  EXPECT_EQ(OatText(215), "21.5");
  EXPECT_EQ(OatText(0), "0");
  // The field keeps eight characters, ends at the first NUL and is padded with blanks. "AB\0..."
  // gives "AB" plus six blanks, and a 12-character number keeps its first eight.
  EXPECT_EQ(AircraftNumberField(std::string("AB\0CDEFGHIJ", 12)), "AB      ");
  EXPECT_EQ(AircraftNumberField("N900MD123456"), "N900MD12");
}

// ExpandFaultBits lists the 1-based numbers of the set bits, lowest first, and fills the rest of
// 17 entries with single blanks; a zero word lists "0". In the text, each number is right-aligned
// in two columns and followed by two blanks, and each blank entry adds three blanks. A zero word
// gives just " 0".
TEST(FaultBits, ListAndText) {
  struct Case {
    std::uint16_t word;
    std::vector<const char*> leading;  // entries before the blanks
    std::string text;
  };
  const Case cases[] = {
      {0x0000, {"0"}, " 0"},
      {0x0005, {"1", "3"}, " 1   3  " + std::string(15 * 3, ' ')},
      {0x8001, {"1", "16"}, " 1  16  " + std::string(15 * 3, ' ')},
      {0xFFFF, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16"},
       " 1   2   3   4   5   6   7   8   9  10  11  12  13  14  15  16     "},
  };
  for (const auto& c : cases) {
    auto list = ExpandFaultBits(c.word);
    for (std::size_t i = 0; i < 17; ++i)
      EXPECT_EQ(list[i], i < c.leading.size() ? c.leading[i] : " ") << c.word << " entry " << i;
    EXPECT_EQ(FaultBitText(c.word), c.text) << c.word;
  }
}

}  // namespace
}  // namespace tavo
