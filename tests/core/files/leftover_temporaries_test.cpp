/*
 * Checks the sweep of the temporary files that an interrupted atomic write leaves beside its
 * target. IsTemporaryFileName judges a name alone. RemoveLeftoverTemporaries takes a path or an
 * already opened directory descriptor, deletes the matching regular files that no write still
 * holds, and returns how many it removed. WriteFileAtomically also sweeps the folder it writes
 * into. FinishInterruptedWork sweeps the program directory and the aircraft database's folders at
 * start-up, then imports the aircraft that a pending note names.
 */
#include "core/files/leftover_temporaries.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "core/files/safe_file.h"
#include "core/history/history_import.h"
#include "core/history/sqlite_history_store.h"
#include "core/logs/flight/exceedance_record.h"
#include "core/logs/flight/flight_log_file.h"
#include "core/shell/interrupted_work.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace tavo::test {
namespace {

namespace fs = std::filesystem;

TEST(LeftoverTemporaries, OnlyTheFileLayersOwnNamesAreTaken) {
  // By these rows a temporary name is a dot, a non-empty target name, ".tmp-" and exactly six
  // letters or digits. Five or seven characters fail, and so does a hyphen among them. A name
  // without the leading dot fails, as does an empty target name such as ".tmp-abcdef" or
  // "..tmp-abcdef".
  const struct {
    const char* name;
    bool temporary;
  } cases[] = {
      {".cum.dn.tmp-a1B2c3", true},   {".GP.PSW.tmp-Zz0099", true}, {".out.csv.tmp-abcdef", true},
      {"cum.dn.tmp-abcdef", false},   {".tmp-abcdef", false},       {"..tmp-abcdef", false},
      {".cum.dn.tmp-abcde", false},   {".cum.dn.tmp-abc-ef", false}, {".cum.dn.tmp-abcdefg", false},
      {".cum.dn.bak", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsTemporaryFileName(c.name), c.temporary) << c.name;
}

// Leftovers go; foreign names, links, directories and a file still being written stay.
TEST(LeftoverTemporaries, RemovesOnlyUnlockedRegularFilesOfTheirName) {
  TempDir dir;
  const fs::path folder = dir.path() / "HUSK" / "XCD";
  fs::create_directories(folder);
  // A prepared but uncommitted write keeps its own temporary beside fault.dn; it is still in use,
  // so it must survive the sweep.
  PreparedFile inFlight;
  ASSERT_TRUE(inFlight.prepare(folder / "fault.dn", Bytes{6}));
  WriteBytes(folder / ".xcd.dn.tmp-Ab12Cd", {1});
  WriteBytes(folder / ".xcd.bak.tmp-000000", {2});
  WriteBytes(folder / "xcd.dn", {3});
  WriteBytes(folder / ".xcd.dn.tmp-short", {4});
  const fs::path outside = dir.path() / "outside.dat";
  WriteBytes(outside, {5});
  fs::create_symlink(outside, folder / ".link.tmp-abcdef");
  fs::create_directory(folder / ".dir.tmp-abcdef");

  // Of the seven entries only the two well-named regular files go. The short suffix, the plain
  // target, the link, the directory and the in-flight temporary leave five.
  EXPECT_EQ(RemoveLeftoverTemporaries(folder), 2);
  std::vector<std::string> left;
  // Directory order is unspecified, so the names are sorted before they are checked.
  for (const auto& entry : fs::directory_iterator(folder)) left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  ASSERT_EQ(left.size(), 5u);
  EXPECT_EQ(left[0], ".dir.tmp-abcdef");
  // The in-flight temporary's suffix is not known to the test, so only its prefix is checked.
  EXPECT_TRUE(left[1].starts_with(".fault.dn.tmp-"));
  EXPECT_EQ(left[2], ".link.tmp-abcdef");
  EXPECT_EQ(left[3], ".xcd.dn.tmp-short");
  EXPECT_EQ(left[4], "xcd.dn");
  // The sweep neither followed the link nor touched the file it points to.
  EXPECT_EQ(ReadBytes(outside), Bytes{5});
  // Committing after the sweep shows that the prepared temporary survived with its content.
  ASSERT_TRUE(inFlight.commit());
  EXPECT_EQ(ReadBytes(folder / "fault.dn"), Bytes{6});

  // A linked folder is not entered.
  const fs::path real = dir.path() / "real";
  fs::create_directory(real);
  WriteBytes(real / ".a.tmp-abcdef", {7});
  fs::create_directory_symlink(real, dir.path() / "linked");
  // The path given is itself a directory link, so nothing below it is read and the count is 0.
  EXPECT_EQ(RemoveLeftoverTemporaries(dir.path() / "linked"), 0);
  EXPECT_TRUE(fs::exists(real / ".a.tmp-abcdef"));
}

// A folder swapped for a link after it was opened: the opened folder is swept, never the
// link's target.
TEST(LeftoverTemporaries, AnOpenedFolderIsSweptWhereverItsPathNowLeads) {
  TempDir dir;
  const fs::path folder = dir.path() / "XCD";
  fs::create_directory(folder);
  WriteBytes(folder / ".xcd.dn.tmp-Ab12Cd", {1});
  const fs::path elsewhere = dir.path() / "elsewhere";
  fs::create_directory(elsewhere);
  WriteBytes(elsewhere / ".xcd.dn.tmp-Zy98Xw", {2});

  // The descriptor is taken before the swap, so the sweep works on the folder it refers to after
  // that folder's path is moved and reused.
  const int opened = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(opened, 0);
  fs::rename(folder, dir.path() / "moved");
  fs::create_directory_symlink(elsewhere, folder);
  // The one file removed is the one now in "moved", reached through the descriptor; the file
  // behind the new link is kept.
  EXPECT_EQ(RemoveLeftoverTemporaries(opened), 1);
  // The descriptor stays usable and a second sweep starts from the top again.
  WriteBytes(dir.path() / "moved" / ".cum.dn.tmp-Qq11Ww", {3});
  EXPECT_EQ(RemoveLeftoverTemporaries(opened), 1);
  ::close(opened);

  EXPECT_TRUE(fs::is_empty(dir.path() / "moved"));
  EXPECT_EQ(ReadBytes(elsewhere / ".xcd.dn.tmp-Zy98Xw"), Bytes{2});
}

TEST(LeftoverTemporaries, TheNextWriteIntoTheFolderRemovesThem) {
  TempDir dir;
  WriteBytes(dir.path() / ".out.csv.tmp-Q1w2E3", {1});
  WriteBytes(dir.path() / ".other.txt.tmp-Q1w2E3", {2});
  ASSERT_TRUE(WriteFileAtomically(dir.path() / "out.csv", std::string_view("a,b\r\n")));
  EXPECT_FALSE(fs::exists(dir.path() / ".out.csv.tmp-Q1w2E3"));
  EXPECT_FALSE(fs::exists(dir.path() / ".other.txt.tmp-Q1w2E3"));
  // Only the new out.csv is left, because leftovers under another target's name are swept too.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// At start-up: the program directory and the aircraft database's folders are cleared of
// leftovers, and the history imports left pending are done.
TEST(LeftoverTemporaries, StartUpFinishesWhatAKillLeft) {
  TempDir dir;
  ProgramState state;
  state.setProgramDirectory(dir.path());
  // AircraftDbRoot lies under the program directory just set, so the start-up sweep reaches this
  // folder.
  const fs::path xcd = state.AircraftDbRoot / "N900" / "HUSK" / "XCD";
  fs::create_directories(xcd);
  WriteBytes(dir.path() / ".GP.PSW.tmp-aaaaaa", {1});
  WriteBytes(dir.path() / ".cum.dn.tmp-bbbbbb", {1});
  WriteBytes(xcd / ".xcd.bak.tmp-cccccc", {1});
  WriteBytes(xcd / "xcd.dn", EncodeLogFile(std::vector{ExceedanceRecord{}}));
  // The pending note names the aircraft by its folder's full path, one per line.
  ASSERT_TRUE(WriteFileAtomically(dir.path() / kPendingHistoryName, (state.AircraftDbRoot / "N900").string() + "\n"));

  FinishInterruptedWork(state);
  EXPECT_FALSE(fs::exists(dir.path() / ".GP.PSW.tmp-aaaaaa"));
  EXPECT_FALSE(fs::exists(dir.path() / ".cum.dn.tmp-bbbbbb"));
  EXPECT_FALSE(fs::exists(xcd / ".xcd.bak.tmp-cccccc"));
  EXPECT_TRUE(fs::exists(xcd / "xcd.dn"));
  EXPECT_FALSE(fs::exists(dir.path() / kPendingHistoryName));
  // The record read back from the store at HistoryStorePath is the one exceedance record of
  // xcd.dn, byte for byte.
  const auto stored = OpenSqliteHistoryStore(HistoryStorePath(state))->query({"N900", LogKind::Exceedance, {}, {}}).records;
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].bytes, ExceedanceRecord{}.encode());
}

}  // namespace
}  // namespace tavo::test
