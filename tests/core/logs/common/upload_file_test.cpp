// cum.up and setup.up: whole records at their offsets, loaded logs written back byte for
// byte, and a failed write that keeps the previous file and says so.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/logs/common/upload_file.h"
#include "core/logs/cumulative/cumulative_loader.h"
#include "core/logs/cumulative/cumulative_upload.h"
#include "core/logs/cumulative/new_cumulative_log.h"
#include "core/logs/setup/new_setup_log.h"
#include "core/logs/setup/setup_loader.h"
#include "core/logs/setup/setup_upload.h"
#include "core/shell/aircraft_selection.h"
#include "core/shell/startup.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/temp_dir.h"

namespace tavo {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;

// Raw bytes as a string, NULs included, so fixed-width text fields compare exactly.
std::string TextAt(const Bytes& b, std::size_t offset, std::size_t width) {
  return std::string(b.begin() + static_cast<long>(offset), b.begin() + static_cast<long>(offset + width));
}

// Reads a 16-bit value at an offset through ByteReader, so the byte order is the reader's.
std::int16_t Int16At(const Bytes& b, std::size_t offset) { return ByteReader(std::span(b).subspan(offset)).i16(); }

// Each test gets its own temporary program directory with aircraft N900 selected, which sets the
// aircraft directory that the upload paths are built under.
struct AircraftHome {
  AircraftHome() {
    PrepareProgramDirectory(state, home.path());
    EXPECT_EQ(SelectAircraft(state, "N900").status, AircraftSelectionStatus::Selected);
  }
  test::TempDir home;
  ProgramState state;
};

// Writing a fresh set-up log both creates setup.up under the aircraft's HUSK/setup folder and
// records that path in the state.
TEST(UploadFile, NewSetupLogSavedAtOnceHoldsItsMarkersAndDefaults) {
  AircraftHome a;
  const FileWriteResult result = WriteSetupUpload(a.state, NewSetupRecord());
  ASSERT_TRUE(result) << result.message();
  EXPECT_EQ(result.path, a.state.AircraftDir / "HUSK" / "setup" / "setup.up");
  EXPECT_EQ(a.state.SetupLogPath, result.path);
  const Bytes b = ReadBytes(result.path);
  ASSERT_EQ(b.size(), 630u);
  // Aircraft number, twelve reserved texts and six part numbers: 19 fields of twelve X.
  EXPECT_EQ(TextAt(b, 0, 228), std::string(228, 'X'));
  // Each side's constants form a block, the left one at 228 and the right one at 416; the defaults
  // are read back as float and double fields.
  EXPECT_EQ(ByteReader(std::span(b).subspan(228)).f32(), 91.1f);      // left K2
  EXPECT_EQ(ByteReader(std::span(b).subspan(416 + 16)).f32(), -0.01f);  // right K8
  EXPECT_EQ(ByteReader(std::span(b).subspan(228 + 60)).f64(), -0.0022967);  // left A4
  // Past the constants come six stamp bytes at 604, eight X at 610 and six 16-bit values from 618,
  // 630 bytes in all.
  const Bytes stamp(b.begin() + 604, b.begin() + 610);
  EXPECT_EQ(stamp, (Bytes{95, 8, 31, 2, 59, 59}));
  EXPECT_EQ(TextAt(b, 610, 8), "XXXXXXXX");
  const std::int16_t codes[] = {6667, 1, 1, 1, 0, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Int16At(b, 618 + 2 * i), codes[i]) << i;
}

TEST(UploadFile, NewCumulativeLogIs346BytesOfMarkersAndZeros) {
  AircraftHome a;
  const FileWriteResult result = WriteCumulativeUpload(a.state, NewCumulativeRecord());
  ASSERT_TRUE(result) << result.message();
  EXPECT_EQ(a.state.CumulativeLogPath, a.state.AircraftDir / "HUSK" / "cum" / "cum.up");
  const Bytes b = ReadBytes(result.path);
  ASSERT_EQ(b.size(), 346u);
  // Six stamp bytes, the aircraft number as eight X padded to twelve, 216 X of serials and
  // reserved texts, then 112 zero bytes of counts and times.
  EXPECT_EQ(Bytes(b.begin(), b.begin() + 6), (Bytes{96, 1, 1, 1, 59, 59}));
  EXPECT_EQ(TextAt(b, 6, 12), "XXXXXXXX    ");
  EXPECT_EQ(TextAt(b, 18, 216), std::string(216, 'X'));
  EXPECT_EQ(Bytes(b.begin() + 234, b.end()), Bytes(112, 0));
}

TEST(UploadFile, LoadedLogsAreWrittenBackByteForByte) {
  AircraftHome a;
  // Every byte distinct from its neighbours, reserved fields and NULs in texts included.
  Bytes cum(CumulativeRecord::kSize), setup(SetupRecord::kSize);
  // Multiplying by 7 or 13 makes each byte differ from its neighbour even after wrapping, so a
  // shifted or swapped field would show.
  for (std::size_t i = 0; i < cum.size(); ++i) cum[i] = static_cast<std::uint8_t>(i * 7 + 1);
  for (std::size_t i = 0; i < setup.size(); ++i) setup[i] = static_cast<std::uint8_t>(i * 13 + 5);
  // Offset 20 lies inside the first engine serial text, so a loader or writer that cut texts at a
  // NUL would fail the comparison.
  cum[20] = 0;
  const fs::path cumFile = a.home.path() / "cum.dn";
  const fs::path setupFile = a.home.path() / "setup.dn";
  ASSERT_TRUE(WriteFileAtomically(cumFile, cum));
  ASSERT_TRUE(WriteFileAtomically(setupFile, setup));

  CumulativeRecord cumRecord;
  SetupRecord setupRecord;
  ASSERT_TRUE(LoadCumulativeLog(cumFile, cumRecord));
  ASSERT_TRUE(LoadSetupLog(setupFile, setupRecord));
  EXPECT_EQ(ReadBytes(WriteCumulativeUpload(a.state, cumRecord).path), cum);
  EXPECT_EQ(ReadBytes(WriteSetupUpload(a.state, setupRecord).path), setup);
}

TEST(UploadFile, AFailedWriteKeepsThePreviousFileAndSaysSo) {
  AircraftHome a;
  CumulativeRecord saved = NewCumulativeRecord();
  saved.numberOfFlights = 12;
  const fs::path path = WriteCumulativeUpload(a.state, saved).path;
  const Bytes before = ReadBytes(path);

  CumulativeRecord edited = saved;
  edited.numberOfFlights = 13;
  FileWriteResult result;
  {
    // Within this scope writes are limited to 100 bytes, under the record's 346, so the write
    // cannot complete.
    test::FileSizeLimit fullDisk(100);
    result = WriteCumulativeUpload(a.state, edited);
  }
  EXPECT_FALSE(result);
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_EQ(fs::directory_entry(path).file_size(), 346u);
  EXPECT_EQ(std::distance(fs::directory_iterator(path.parent_path()), fs::directory_iterator()), 1)
      << "no temporary file is left";
  // The message names the file kept on disk and tells that the edit is still held in memory.
  const std::string message = UploadWriteFailureMessage(result);
  EXPECT_NE(message.find(path.string()), std::string::npos) << message;
  EXPECT_NE(message.find("still in memory"), std::string::npos) << message;
}

// With no aircraft selected there is no folder to write to: the write fails and SetupLogPath stays
// empty.
TEST(UploadFile, WithoutAnAircraftNothingIsWritten) {
  ProgramState state;
  EXPECT_FALSE(WriteSetupUpload(state, NewSetupRecord()));
  EXPECT_TRUE(state.SetupLogPath.empty());
}

}  // namespace
}  // namespace tavo
