/*
 * Checks the helpers that keep user-supplied names under a root directory. The tests cover
 * single-component validation, case-insensitive resolution of existing entries, refusal of paths
 * that escape, and creation of missing directories. Each test builds its tree in a fresh temporary
 * directory, so results depend only on what that test creates.
 */
#include "core/shell/safe_path.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace tavo {
namespace {

TEST(SafePath, ComponentsThatCannotLeaveTheirDirectory) {
  // Spaces, inner dots, hyphens and underscores pass; empty and dot names, either separator, a
  // drive-style colon and control bytes fail.
  for (const char* good : {"MD900", "N12 AB", "cum.dn", "A-1_2"}) EXPECT_TRUE(IsSafePathComponent(good)) << good;
  for (const char* bad : {"", ".", "..", "A/B", "A\\B", "C:", "A\tB", "A\x7f"})
    EXPECT_FALSE(IsSafePathComponent(bad)) << bad;
}

TEST(SafePath, ResolvesExistingNamesWithoutRegardToCase) {
  test::TempDir root;
  std::filesystem::create_directories(root.path() / "MD900" / "HUSK" / "cum");
  // Backslashes count as separators, and each existing component is matched ignoring case, while
  // the last, absent component keeps the given spelling.
  auto resolved = ResolveInside(root.path(), "MD900\\Husk\\CUM\\cum.dn");
  ASSERT_TRUE(resolved);
  EXPECT_EQ(*resolved, root.path() / "MD900" / "HUSK" / "cum" / "cum.dn");
}

TEST(SafePath, ExactSpellingWinsOverOtherCase) {
  test::TempDir root;
  std::filesystem::create_directories(root.path() / "data");
  std::filesystem::create_directories(root.path() / "DATA");
  // With both spellings on disk, the exact spelling is chosen over the case-folded match.
  EXPECT_EQ(*ResolveInside(root.path(), "DATA"), root.path() / "DATA");
  EXPECT_EQ(*ResolveInside(root.path(), "data"), root.path() / "data");
}

TEST(SafePath, RefusesPathsThatLeaveTheRoot) {
  test::TempDir root;
  // "A/./B" fails as well as "..", so dot components are refused rather than normalized; a leading
  // separator of either kind also fails.
  for (const char* bad : {"../etc", "A/../../B", "/etc/passwd", "\\x", "A/./B"})
    EXPECT_FALSE(ResolveInside(root.path(), bad)) << bad;
  EXPECT_FALSE(CreateDirectoriesInside(root.path(), "../escape"));
  // Shows the refusal came before anything was created outside the root.
  EXPECT_FALSE(std::filesystem::exists(root.path().parent_path() / "escape"));
}

TEST(SafePath, CreatesMissingDirectoriesInTheGivenSpelling) {
  test::TempDir root;
  std::filesystem::create_directories(root.path() / "husk");
  auto created = CreateDirectoriesInside(root.path(), "HUSK/XCD");
  ASSERT_TRUE(created);
  // The existing "husk" is reused for "HUSK", and only the missing "XCD" is made as spelled.
  EXPECT_EQ(*created, root.path() / "husk" / "XCD");
  EXPECT_TRUE(std::filesystem::is_directory(*created));
}

}  // namespace
}  // namespace tavo
