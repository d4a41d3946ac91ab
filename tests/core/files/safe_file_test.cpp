#include "core/files/safe_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "support/temp_dir.h"

namespace tavo {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::size_t EntriesIn(const fs::path& directory) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(directory), fs::directory_iterator()));
}

TEST(SafeFile, ReplacesContentAndLeavesNoTemporaryFile) {
  test::TempDir dir;
  const fs::path target = dir.path() / "cum.up";
  ASSERT_TRUE(WriteFileAtomically(target, std::string_view("old")));
  const auto result = WriteFileAtomically(target, std::string_view("new content"));
  ASSERT_TRUE(result) << result.message();
  EXPECT_EQ(ReadAll(target), "new content");
  EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

TEST(SafeFile, OwnerOnlyFilesAreReadableByTheOwnerAlone) {
  test::TempDir dir;
  const fs::path target = dir.path() / "GP.PSW";
  ASSERT_TRUE(WriteFileAtomically(target, std::string_view("secret"), FileAccess::OwnerOnly));
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(SafeFile, RefusesToWriteThroughASymbolicLinkAndLeavesItsTargetAlone) {
  test::TempDir dir;
  const fs::path outside = dir.path() / "outside.txt";
  std::ofstream(outside) << "keep";
  const fs::path target = dir.path() / "data.dn";
  fs::create_symlink(outside, target);
  const auto result = WriteFileAtomically(target, std::string_view("overwrite"));
  EXPECT_FALSE(result);
  EXPECT_NE(result.message().find("symbolic link"), std::string::npos);
  EXPECT_EQ(ReadAll(outside), "keep");
  EXPECT_TRUE(fs::is_symlink(target));
}

TEST(SafeFile, AFailedWriteReportsTheReasonAndKeepsTheOldFile) {
  test::TempDir dir;
  const fs::path target = dir.path() / "missing-dir" / "setup.up";
  const auto result = WriteFileAtomically(target, std::string_view("x"));
  EXPECT_FALSE(result);
  EXPECT_EQ(result.path, target);
  EXPECT_NE(result.reason.find("No such file"), std::string::npos);

  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
  const fs::path kept = dir.path() / "ro" / "cum.up";
  fs::create_directory(kept.parent_path());
  ASSERT_TRUE(WriteFileAtomically(kept, std::string_view("saved edit")));
  fs::permissions(kept.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(WriteFileAtomically(kept, std::string_view("newer")));
  fs::permissions(kept.parent_path(), fs::perms::owner_all);
  EXPECT_EQ(ReadAll(kept), "saved edit");
}

TEST(SafeFile, CopyReportsAMissingSource) {
  test::TempDir dir;
  const auto result = CopyFileAtomically(dir.path() / "nothing.dn", dir.path() / "copy.dn");
  EXPECT_FALSE(result);
  EXPECT_FALSE(fs::exists(dir.path() / "copy.dn"));
  std::ofstream(dir.path() / "trend.dn", std::ios::binary) << "abc";
  ASSERT_TRUE(CopyFileAtomically(dir.path() / "trend.dn", dir.path() / "copy.dn"));
  EXPECT_EQ(ReadAll(dir.path() / "copy.dn"), "abc");
}

}  // namespace
}  // namespace tavo
