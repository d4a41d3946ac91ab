#include "core/files/safe_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "core/files/file_blocks.h"
#include "support/file_bytes.h"
#include "support/file_faults.h"
#include "support/file_size_limit.h"
#include "support/temp_dir.h"

namespace tavo::test {
namespace {

namespace fs = std::filesystem;

std::size_t EntriesIn(const fs::path& directory) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(directory), fs::directory_iterator()));
}

TEST(SafeFile, ReplacesContentAndLeavesNoTemporaryFile) {
  TempDir dir;
  const fs::path target = dir.path() / "cum.up";
  ASSERT_TRUE(WriteFileAtomically(target, std::string_view("old")));
  const auto result = WriteFileAtomically(target, std::string_view("new content"));
  ASSERT_TRUE(result) << result.message();
  EXPECT_EQ(ReadFileText(target), "new content");
  EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

TEST(SafeFile, OwnerOnlyFilesAreReadableByTheOwnerAlone) {
  TempDir dir;
  const fs::path target = dir.path() / "GP.PSW";
  ASSERT_TRUE(WriteFileAtomically(target, std::string_view("secret"), FileAccess::OwnerOnly));
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(SafeFile, RefusesToWriteThroughASymbolicLinkAndLeavesItsTargetAlone) {
  TempDir dir;
  const fs::path outside = dir.path() / "outside.txt";
  std::ofstream(outside) << "keep";
  const fs::path target = dir.path() / "data.dn";
  fs::create_symlink(outside, target);
  const auto result = WriteFileAtomically(target, std::string_view("overwrite"));
  EXPECT_FALSE(result);
  EXPECT_NE(result.message().find("symbolic link"), std::string::npos);
  EXPECT_EQ(ReadFileText(outside), "keep");
  EXPECT_TRUE(fs::is_symlink(target));
}

TEST(SafeFile, AFailedWriteReportsTheReasonAndKeepsTheOldFile) {
  TempDir dir;
  const fs::path target = dir.path() / "missing-dir" / "setup.up";
  const auto result = WriteFileAtomically(target, std::string_view("x"));
  EXPECT_FALSE(result);
  EXPECT_EQ(result.path, target);
  EXPECT_NE(result.reason.find("No such file"), std::string::npos);


  // A disk that fills part-way through the new content: the failure is told and the old file
  // stays whole, with no temporary file left beside it.
  const fs::path kept = dir.path() / "cum.up";
  ASSERT_TRUE(WriteFileAtomically(kept, std::string_view("saved edit")));
  {
    FileSizeLimit fullDisk(4);
    const auto failed = WriteFileAtomically(kept, std::string_view("a newer edit"));
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.path, kept);
    EXPECT_EQ(failed.reason, "File too large");
  }
  EXPECT_EQ(ReadFileText(kept), "saved edit");
  EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

// The steps after the content is written: a failed rename leaves the old file; a failed
// directory flush comes after the rename, so the new content is in place but not known to be
// on disk, and the write is reported as failed all the same.
TEST(SafeFile, AFailedCommitStepIsReportedWithTheFileItHit) {
  struct Row {
    FileStep step;
    const char* left;
  };
  for (const Row row : {Row{FileStep::Rename, "saved edit"}, Row{FileStep::DirectorySync, "a newer edit"}}) {
    SCOPED_TRACE(static_cast<int>(row.step));
    TempDir dir;
    const fs::path target = dir.path() / "setup.up";
    ASSERT_TRUE(WriteFileAtomically(target, std::string_view("saved edit")));
    FileStepFault fault(row.step, 1);
    const auto result = WriteFileAtomically(target, std::string_view("a newer edit"));
    EXPECT_EQ(fault.seen(), 1);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.path, target);
    EXPECT_EQ(result.reason, "Input/output error");
    EXPECT_EQ(ReadFileText(target), row.left);
    EXPECT_EQ(EntriesIn(dir.path()), 1u);
  }
}

TEST(SafeFile, CopyReportsAMissingSource) {
  TempDir dir;
  const auto result = CopyFileAtomically(dir.path() / "nothing.dn", dir.path() / "copy.dn");
  EXPECT_FALSE(result);
  EXPECT_FALSE(fs::exists(dir.path() / "copy.dn"));
  std::ofstream(dir.path() / "trend.dn", std::ios::binary) << "abc";
  ASSERT_TRUE(CopyFileAtomically(dir.path() / "trend.dn", dir.path() / "copy.dn"));
  EXPECT_EQ(ReadFileText(dir.path() / "copy.dn"), "abc");
}

// Files longer than the copy buffer go across its blocks whole; a difference in the last byte,
// or one byte more, is seen.
TEST(SafeFile, CopiesAndComparesAcrossBufferBlocks) {
  TempDir dir;
  std::string bytes(kFileBlockSize * 2 + 3, '\0');
  for (std::size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<char>(k * 7 + k / 4096);
  std::ofstream(dir.path() / "data.dn", std::ios::binary) << bytes;
  ASSERT_TRUE(CopyFileAtomically(dir.path() / "data.dn", dir.path() / "copy.dn"));
  EXPECT_EQ(ReadFileText(dir.path() / "copy.dn"), bytes);
  EXPECT_TRUE(SameFileContents(dir.path() / "data.dn", dir.path() / "copy.dn"));

  std::string lastDiffers = bytes;
  lastDiffers.back() ^= 1;
  std::ofstream(dir.path() / "other.dn", std::ios::binary) << lastDiffers;
  EXPECT_FALSE(SameFileContents(dir.path() / "data.dn", dir.path() / "other.dn"));
  std::ofstream(dir.path() / "longer.dn", std::ios::binary) << bytes << 'x';
  EXPECT_FALSE(SameFileContents(dir.path() / "data.dn", dir.path() / "longer.dn"));
  EXPECT_FALSE(SameFileContents(dir.path() / "longer.dn", dir.path() / "data.dn"));
}

}  // namespace
}  // namespace tavo::test
