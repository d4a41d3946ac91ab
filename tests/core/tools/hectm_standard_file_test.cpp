// The HECTM standard record and file.

#include <gtest/gtest.h>

#include "core/logs/flight/flight_log_file.h"
#include "core/tools/hectm_standard_file.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "support/text_lines.h"

namespace tavo {
namespace {

// Builds one trend record with every field set, reused as the base that each test then alters.
TrendRecord WorkedExample() {
  TrendRecord t;
  t.time = {4, 3, 5, 14, 7, 33};
  t.engineSerial = "123456789012";
  t.engineTso = 123456;
  t.pressureAltitude = 4500;
  t.oat = -5;
  t.torque = 72.4f;
  t.np = 100.0f;
  t.ng = 95.7f;
  t.ngMargin = 2.37f;
  t.egt = 650.4f;
  t.egtMargin = 31.96f;
  return t;
}

TEST(HectmStandardRecord, WorkedExampleAndFieldRules) {
  // Fields can be traced in the expected text: TSO 123456 prints as "1234.6", NG margin 2.37 is
  // cut to "  2.3", and EGT margin 31.96 prints as "  32".
  EXPECT_EQ(HectmStandardRecord(WorkedExample()),
            "H012345604030501407 1234.6 4500 -5000 72.4100.0 95.7  2.3 650  32######I   \r\n");

  // Each field sits at a fixed offset and width: serial at 2 (6 wide), pressure altitude at 26
  // (5), OAT at 31 (3) and EGT margin at 61 (4).
  auto t = WorkedExample();
  t.engineSerial = "AB12        ";
  t.egtMargin = -5.0f;
  t.pressureAltitude = -120;
  t.oat = 123;  // wider than its field: leftmost characters kept
  const std::string r = HectmStandardRecord(t);
  ASSERT_EQ(r.size(), kHectmRecordSize);
  EXPECT_EQ(r.substr(2, 6), "AB12  ");
  EXPECT_EQ(r.substr(26, 5), " -120");
  EXPECT_EQ(r.substr(31, 3), "123");
  EXPECT_EQ(r.substr(61, 4), "  -5");
}

TEST(HectmStandardFile, OneRecordPerLogCreatedAfresh) {
  test::TempDir dir;
  test::ScriptedDialogs dialogs;
  ProgramState state;
  TrendRecord current;
  std::vector<TrendRecord> trend(4, WorkedExample());
  trend[2].engineSerial = "654321000000";
  ASSERT_TRUE(WriteWholeFile(dir.path() / "trend.dn", EncodeLogFile(trend)));
  const auto out = dir.path() / "hectm.std";
  // Filling the output with 1000 bytes first shows it is rewritten, not patched: afterwards it
  // holds exactly four records.
  ASSERT_TRUE(WriteWholeFile(out, Bytes(1000, 'x')));

  ASSERT_TRUE(WriteHectmStandardFile(state, dialogs, current, dir.path() / "trend.dn", out));
  const std::string text = test::ReadFileText(out);
  ASSERT_EQ(text.size(), 4 * kHectmRecordSize);
  // The record size is 77, so offset 154 starts the third record; its serial field shows the first
  // six characters of "654321000000".
  EXPECT_EQ(text.substr(154, 8), "H0654321");  // record 3
  EXPECT_EQ(state.TrendLogCount, 4);
  EXPECT_EQ(current, trend[3]);

  // An empty log file still succeeds and leaves an empty output.
  ASSERT_TRUE(WriteWholeFile(dir.path() / "trend.dn", EncodeLogFile(std::vector<TrendRecord>{})));
  ASSERT_TRUE(WriteHectmStandardFile(state, dialogs, current, dir.path() / "trend.dn", out));
  EXPECT_EQ(std::filesystem::file_size(out), 0u);

  // The count claims six logs but only four are encoded: the call fails, yet the output holds the
  // four records read before the shortfall.
  auto shortFile = EncodeLogFile(trend, 6);  // counts two logs it does not hold
  ASSERT_TRUE(WriteWholeFile(dir.path() / "trend.dn", shortFile));
  EXPECT_FALSE(WriteHectmStandardFile(state, dialogs, current, dir.path() / "trend.dn", out));
  EXPECT_EQ(std::filesystem::file_size(out), 4 * kHectmRecordSize);
}

}  // namespace
}  // namespace tavo
