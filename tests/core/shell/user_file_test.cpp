/*
 * Checks the user file format and its helpers. The tests cover the case-insensitive password code,
 * ID padding, the 160-byte default file compared byte by byte, owner-only permissions and reading
 * back. They also cover the repair done by EnsureUserFile when the file is missing or has the
 * wrong length. A damaged file is renamed aside under the "GP.PSW.damaged-" prefix that
 * DamagedCopies counts. The conversion of UTF-8 input to Latin-1 is checked last.
 */
#include "core/shell/user_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sys/stat.h>

#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace tavo {
namespace {

// Writes count copies of one byte, so a test can make a file of any length and known content.
void WriteBytes(const fs::path& path, std::size_t count, std::uint8_t value = 0x41) {
  std::ofstream out(path, std::ios::binary);
  for (std::size_t i = 0; i < count; ++i) out.put(static_cast<char>(value));
}

std::vector<fs::path> DamagedCopies(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().starts_with("GP.PSW.damaged-")) found.push_back(entry.path());
  return found;
}

TEST(PasswordCode, SumsPositionTimesUpperCaseCode) {
  // 1×65 + 2×66 + 3×67 = 65 + 132 + 201 = 398; letters are upper-cased first, so "abc" gives the
  // same sum.
  EXPECT_EQ(ComputePasswordCode("abc"), 398);
  EXPECT_EQ(ComputePasswordCode("ABC"), 398);
  EXPECT_EQ(ComputePasswordCode(""), 0);
  EXPECT_EQ(ComputePasswordCode("MARIGOLD"), ComputePasswordCode("marigold"));
  EXPECT_EQ(ComputePasswordCode("MaRiGoLd"), 1 * 'M' + 2 * 'A' + 3 * 'R' + 4 * 'I' + 5 * 'G' + 6 * 'O' + 7 * 'L' + 8 * 'D');
  EXPECT_EQ(ComputePasswordCode("A"), 65);
  EXPECT_EQ(ComputePasswordCode(" "), 32);
  // Twelve characters of code 255 give the largest sum the entries allow.
  EXPECT_EQ(ComputePasswordCode(std::string(12, '\xff')), 255 * 78);
  // Latin-1 small letters count as their capitals.
  EXPECT_EQ(ComputePasswordCode("\xe9"), 0xC9);
}

TEST(PasswordCode, DifferentPasswordsCanShareACode) {
  EXPECT_EQ(ComputePasswordCode("CA"), 197);  // 67 + 2 x 65
  EXPECT_EQ(ComputePasswordCode("AB"), 197);  // 65 + 2 x 66
}

TEST(UserIds, UpperCaseBlankPaddedToTwelve) {
  EXPECT_EQ(PadUserId("operator"), "OPERATOR    ");
  EXPECT_EQ(PadUserId(""), std::string(12, ' '));
  // IDs longer than twelve characters are cut to twelve.
  EXPECT_EQ(PadUserId("abcdefghijklmnop"), "ABCDEFGHIJKL");
}

TEST(UserFile, DefaultFileByteForByte) {
  test::TempDir dir;
  ProgramState state;
  state.setProgramDirectory(dir.path());
  UserFileSecrets secrets{"Rotor-900", "MARIGOLD"};
  ASSERT_TRUE(WriteDefaultUserFile(state, secrets));

  std::vector<std::uint8_t> expected;
  // Builds one 16-byte slot: twelve blank-padded ID bytes, then the level and the code, each as
  // two little-endian bytes.
  auto slot = [&](std::string id, int level, int code) {
    id.resize(12, ' ');
    expected.insert(expected.end(), id.begin(), id.end());
    expected.push_back(static_cast<std::uint8_t>(level & 0xFF));
    expected.push_back(static_cast<std::uint8_t>((level >> 8) & 0xFF));
    expected.push_back(static_cast<std::uint8_t>(code & 0xFF));
    expected.push_back(static_cast<std::uint8_t>((code >> 8) & 0xFF));
  };
  // The secrets spell the factory password in mixed case, yet the stored code equals that of the
  // upper-case form.
  slot("KX400R7TZ", 3, ComputePasswordCode("ROTOR-900"));
  // Spelled out so that the expected code does not depend on ComputePasswordCode.
  const int marigold = 1 * 'M' + 2 * 'A' + 3 * 'R' + 4 * 'I' + 5 * 'G' + 6 * 'O' + 7 * 'L' + 8 * 'D';
  slot("OPERATOR", 2, marigold);
  // The eight free slots each hold an empty ID, level 0 and code 1.
  for (int i = 2; i < 10; ++i) slot("", 0, 1);

  const auto bytes = test::ReadBytes(state.UserFilePath);
  ASSERT_EQ(bytes.size(), 160u);
  EXPECT_EQ(bytes, expected);
  // Spot checks at the layout's offsets: slot 1 starts at byte 16, its level at 28, its code at 30.
  EXPECT_EQ(bytes[16], 'O');
  EXPECT_EQ(bytes[28], 2);
  EXPECT_EQ(bytes[30] | (bytes[31] << 8), marigold);
  // 16 × 9 is where the last slot starts; +14 is its code's low byte and +12 its level's low byte.
  EXPECT_EQ(bytes[16 * 9 + 14], 1);  // empty slot code 1
  EXPECT_EQ(bytes[16 * 9 + 12], 0);  // empty slot level 0

  // The table in memory is the default table too.
  EXPECT_EQ(state.UserTable[0].userId, "KX400R7TZ   ");
  EXPECT_EQ(state.UserTable[1].level, 2);
}

TEST(UserFile, WrittenForTheOwnerOnly) {
  test::TempDir dir;
  ProgramState state;
  state.setProgramDirectory(dir.path());
  WriteBytes(state.UserFilePath, 160);
  // Starting from a file open to everyone shows that the write sets the mode rather than keeping
  // the old one.
  fs::permissions(state.UserFilePath, fs::perms::all);
  ASSERT_TRUE(WriteDefaultUserFile(state, {}));
  struct stat info {};
  ASSERT_EQ(stat(state.UserFilePath.c_str(), &info), 0);
  // Only the permission bits are compared; 0600 is read and write for the owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0600);
  // Nothing left beside it.
  EXPECT_FALSE(fs::exists(dir.path() / "GP.PSW.new"));
}

TEST(UserFile, ReadsWhatWasWritten) {
  test::TempDir dir;
  ProgramState state;
  state.setProgramDirectory(dir.path());
  // The lower-case ID is upper-cased by PadUserId, and the code of "secret" equals that of
  // "SECRET".
  state.UserTable[4] = {PadUserId("pilot"), 1, ComputePasswordCode("secret")};
  ASSERT_TRUE(WriteUserFile(state));
  ProgramState other;
  other.setProgramDirectory(dir.path());
  // A second state reads the file, so the values come from disk.
  ASSERT_TRUE(ReadUserFile(other));
  EXPECT_EQ(other.UserTable[4].userId, "PILOT       ");
  EXPECT_EQ(other.UserTable[4].level, 1);
  EXPECT_EQ(other.UserTable[4].passwordCode, ComputePasswordCode("SECRET"));
}

TEST(UserFile, ReadRefusesOtherLengthsAndMissingFiles) {
  test::TempDir dir;
  ProgramState state;
  state.setProgramDirectory(dir.path());
  EXPECT_FALSE(ReadUserFile(state));
  WriteBytes(state.UserFilePath, 159);
  EXPECT_FALSE(ReadUserFile(state));
  // A read needs exactly 160 bytes: 159 bytes on disk and 161 bytes in memory both fail.
  EXPECT_FALSE(DecodeUserTable(std::vector<std::uint8_t>(161)));
}

class DamagedUserFile : public ::testing::TestWithParam<std::size_t> {};

TEST_P(DamagedUserFile, IsReplacedByTheDefaultAndKeptAside) {
  test::TempDir dir;
  ProgramState state;
  state.setProgramDirectory(dir.path());
  // Every parameter length is wrong for the format; the fill byte lets the kept copy be compared
  // with what was written.
  WriteBytes(state.UserFilePath, GetParam(), 0x5A);

  const auto check = EnsureUserFile(state, {});
  EXPECT_TRUE(check.replacedByDefault);
  EXPECT_FALSE(check.writeFailed);
  ASSERT_TRUE(check.keptAside);
  // The expected bytes are built from the default table with the same secrets that were passed to
  // EnsureUserFile.
  const auto defaultBytes = EncodeUserTable(DefaultUserTable({}));
  EXPECT_EQ(test::ReadBytes(state.UserFilePath), std::vector<std::uint8_t>(defaultBytes.begin(), defaultBytes.end()));
  const auto copies = DamagedCopies(dir.path());
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0], *check.keptAside);
  EXPECT_EQ(test::ReadBytes(copies[0]), std::vector<std::uint8_t>(GetParam(), 0x5A));
}

// 0, 1, 159, 161 and 320 bytes put the size on both sides of 160, including exactly twice it.
INSTANTIATE_TEST_SUITE_P(Lengths, DamagedUserFile, ::testing::Values(0u, 1u, 159u, 161u, 320u));

TEST(UserFile, TwoDamagedFilesInOneSecondAreBothKept) {
  test::TempDir dir;
  ProgramState state;
  state.setProgramDirectory(dir.path());
  WriteBytes(state.UserFilePath, 159);
  EnsureUserFile(state, {});
  WriteBytes(state.UserFilePath, 161);
  // Two repairs in quick succession each keep their own copy; neither overwrites the other.
  EnsureUserFile(state, {});
  EXPECT_EQ(DamagedCopies(dir.path()).size(), 2u);
}

TEST(UserFile, MissingFileIsWrittenWithoutACopy) {
  test::TempDir dir;
  ProgramState state;
  state.setProgramDirectory(dir.path());
  const auto check = EnsureUserFile(state, {});
  EXPECT_TRUE(check.replacedByDefault);
  EXPECT_FALSE(check.keptAside);
  // A missing file has nothing to keep, so keptAside is empty and no copy appears.
  EXPECT_EQ(fs::file_size(state.UserFilePath), 160u);
  EXPECT_TRUE(DamagedCopies(dir.path()).empty());
}

TEST(UserFile, GoodFileIsLeftAlone) {
  test::TempDir dir;
  ProgramState state;
  state.setProgramDirectory(dir.path());
  // A file of 160 blank bytes is accepted and left as it is.
  WriteBytes(state.UserFilePath, 160, 0x20);
  const auto check = EnsureUserFile(state, {});
  EXPECT_FALSE(check.replacedByDefault);
  EXPECT_EQ(test::ReadBytes(state.UserFilePath), std::vector<std::uint8_t>(160, 0x20));
}

TEST(Latin1, FromUtf8) {
  // Latin-1 characters become single bytes, others become "?", and a byte that is not valid UTF-8
  // passes through unchanged.
  EXPECT_EQ(Latin1FromUtf8("abc"), "abc");
  EXPECT_EQ(Latin1FromUtf8("\xc3\xa9t\xc3\xa9"), "\xe9t\xe9");  // "été"
  EXPECT_EQ(Latin1FromUtf8("\xe2\x82\xac"), "?");              // euro sign
  EXPECT_EQ(Latin1FromUtf8("\xe9"), "\xe9");                   // already 8-bit
}

}  // namespace
}  // namespace tavo
