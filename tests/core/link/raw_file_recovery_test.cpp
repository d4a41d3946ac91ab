#include "core/link/raw_file_recovery.h"

#include <gtest/gtest.h>

#include "link_fixture.h"

namespace tavo::test {
namespace {

namespace fs = std::filesystem;

// Two raw files of the same type left within one minute both survive, under distinct names,
// and the raw name is free again.
TEST(RawFileRecovery, NeverOverwritesAnEarlierRecoveredFile) {
  TempDir dir;
  const fs::path raw = dir.path() / "fault.dn";
  const fs::path aircraft = dir.path() / "FAULT";
  fs::create_directories(aircraft);
  const auto when = fs::file_time_type::clock::now();
  std::vector<fs::path> recovered;
  for (const Bytes& content : {Bytes{1, 0, 7}, Bytes{1, 0, 8}}) {
    WriteBytes(raw, content);
    fs::last_write_time(raw, when);
    const FileWriteResult moved = RecoverRawFile(raw, aircraft);
    ASSERT_TRUE(moved) << moved.message();
    EXPECT_FALSE(fs::exists(raw));
    EXPECT_EQ(ReadBytes(moved.path), content);
    recovered.push_back(moved.path);
  }
  ASSERT_NE(recovered[0], recovered[1]);
  EXPECT_TRUE(IsRecoveredFileName("fault", ".dn", recovered[0].filename().string()));
  EXPECT_TRUE(IsRecoveredFileName("fault", ".dn", recovered[1].filename().string()));
  EXPECT_EQ(ReadBytes(recovered[0]), (Bytes{1, 0, 7}));
}

TEST(RawFileRecovery, RecoveredNamesAreKnownByTypeMarkAndExtensionInAnyLetterCase) {
  const struct {
    const char* name;
    bool recovered;
  } cases[] = {
      {"data-20261213-0628.recovered.dn", true},
      {"DATA-20261213-0628-2.RECOVERED.DN", true},
      {"Data-20261213-0628.Recovered.dN", true},
      {"data.dn", false},                             // the raw file itself
      {"data-.recovered.dn", false},                  // no time between type and mark
      {"trend-20261213-0628.recovered.dn", false},    // another log type
      {"metadata-20261213-0628.recovered.dn", false}, // the type is the start of the name
      {"data-20261213-0628.recovered.up", false},     // another extension
      {"data-20261213-0628.dn", false},               // no mark
      {"data-20261213-0628.recovered.dn.old", false}, // the extension is the end of the name
  };
  for (const auto& c : cases) EXPECT_EQ(IsRecoveredFileName("data", ".dn", c.name), c.recovered) << c.name;
}

TEST(RawFileRecovery, OnlyFilesWithLogsAreKept) {
  TempDir dir;
  const fs::path raw = dir.path() / "trend.dn";
  EXPECT_FALSE(RawFileHoldsLogs(raw, 2));  // missing
  WriteBytes(raw, {3, 0});
  EXPECT_FALSE(RawFileHoldsLogs(raw, 2));  // the count alone
  WriteBytes(raw, {3, 0, 1});
  EXPECT_TRUE(RawFileHoldsLogs(raw, 2));
  EXPECT_TRUE(RawFileHoldsLogs(raw, 0));
}

}  // namespace
}  // namespace tavo::test
