/*
 * Tests the archive, restore and text-file runs of RunArchiveOperation. The fixture builds one
 * aircraft tree under a temporary program home and gives the runs a separate temporary drive.
 * ReadTree snapshots a whole tree into a map keyed by lower-cased relative path, so a test can
 * compare a destination with its earlier contents byte for byte. Each test runs the operation
 * through run(), which fixes the drive and reports a chosen free-space figure. ScriptedDialogs
 * records every message and hands out answers queued with answerNext. The tests cover the replace
 * question, free-space limits, refused numbers, links, failures part-way through, interrupted
 * copies and a kill at each step.
 */
#include "core/shell/archive_operation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>

#include "core/logs/samples/sample_logs.h"
#include "core/shell/aircraft_tree_copy.h"
#include "core/shell/safe_path.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/kill_harness.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace tavo {
namespace {

using Tree = std::map<std::string, std::string>;  // relative path (lower case) -> bytes, or "->target" for a link

// Converts through unsigned char because std::tolower on a negative char is undefined. Keys then
// match however each side spells its directories.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Creates any missing parents first, so one call can write a deep path such as
// "HUSK/setup/deeper/not.copied". The temporary stream is flushed and closed at the end of the
// statement.
void Write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Everything below `root`, links not followed; directories appear as entries ending in "/".
Tree ReadTree(const fs::path& root) {
  Tree tree;
  // A missing root gives an empty map instead of an iterator error, so a removed destination can
  // still be compared.
  if (!fs::exists(root)) return tree;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    // Keys are relative to root and lower-cased. "HUSK/trend/trend.dn" in the database and
    // "husk/trend/trend.dn" in the archive therefore give the same key.
    const std::string key = Lower(it->path().lexically_relative(root).string());
    // The link check comes first because directory_entry::is_directory follows links. A link to a
    // directory is recorded as "->target" rather than walked as a directory.
    if (it->is_symlink())
      tree[key] = "->" + fs::read_symlink(it->path()).string();
    else if (it->is_directory())
      tree[key + "/"] = "";
    else
      tree[key] = test::ReadFileText(it->path());
  }
  return tree;
}

// Removes the "/"-suffixed directory keys, so the comparison covers only files and links and
// ignores which empty directories exist.
Tree FilesOnly(Tree tree) {
  std::erase_if(tree, [](const auto& entry) { return entry.first.ends_with("/"); });
  return tree;
}

// Gives the direct entries of dir, sorted and in their on-disk spelling, not lower-cased. Tests
// use it to check case and to check that no leftover sibling remains.
std::vector<std::string> Entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Builds a database holding aircraft N900MD with two trees. BMS holds a program and a binary file.
// HUSK holds a readme, six log directories and one nested directory that the archive is expected
// to skip.
class ArchiveOperationTest : public ::testing::Test {
 protected:
  ArchiveOperationTest() {
    // The next line reads AircraftDbRoot, which is only meaningful after this call, so the order
    // matters.
    state.setProgramDirectory(home.path() / "home");
    fs::create_directories(state.AircraftDbRoot);
    fs::create_directories(drive.path());
    aircraft = state.AircraftDbRoot / "N900MD";
    Write(aircraft / "BMS/BMSXFER.EXE", "program");
    // The explicit length keeps the leading NUL byte, where a C-string constructor would stop. The
    // length is 3 control bytes plus 7 letters, which is 10.
    Write(aircraft / "BMS/rotor.bal", std::string("\0\1\2balance", 10));
    Write(aircraft / "HUSK/readme", "husk file");
    Write(aircraft / "HUSK/data/data.dn", "data log");
    Write(aircraft / "HUSK/trend/trend.dn", "trend log");
    Write(aircraft / "HUSK/xcd/xcd.dn", "xcd log");
    Write(aircraft / "HUSK/fault/fault.dn", "fault log");
    Write(aircraft / "HUSK/cum/cum.dn", "cum log");
    Write(aircraft / "HUSK/setup/setup.dn", "setup log");
    Write(aircraft / "HUSK/setup/deeper/not.copied", "sub-directories are not followed");
  }

  // Every call targets the same drive and reports freeBytes for any path. The default of 1e12 is
  // far above both limits tried in FreeSpaceThresholds.
  ArchiveOutcome run(ArchiveOperation operation, const std::string& number, double freeBytes = 1e12) {
    return RunArchiveOperation(state, dialogs, logs,
                               {operation, drive.path(), number, [freeBytes](const fs::path&) { return freeBytes; }});
  }

  // Archives sit under air_cata on the drive, one directory per aircraft number as given.
  fs::path archived(const std::string& number) const { return drive.path() / "air_cata" / number; }

  test::TempDir home;
  test::TempDir drive;
  test::ScriptedDialogs dialogs;
  ProgramState state;
  CurrentLogs logs;
  fs::path aircraft;
};

TEST_F(ArchiveOperationTest, ArchiveThenRestoreIntoEmptyDatabaseGivesTheSameFiles) {
  // When the trend logs were downloaded: the archive and the restore keep it.
  const auto downloaded = fs::file_time_type::clock::now() - std::chrono::hours(24 * 30);
  // The time is set a month back, so matching it afterwards shows the time was carried over and
  // not just set by a fresh write.
  fs::last_write_time(aircraft / "HUSK/trend/trend.dn", downloaded);
  ASSERT_EQ(run(ArchiveOperation::Archive, "N900MD"), ArchiveOutcome::Completed);
  EXPECT_EQ(fs::last_write_time(archived("N900MD") / "husk/trend/trend.dn"), downloaded);
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"Archive is complete"});
  // AircraftNumber comes back padded to eight characters ("N900MD" plus two blanks), while
  // AircraftDir stays the unpadded directory.
  EXPECT_EQ(state.AircraftNumber, "N900MD  ");
  EXPECT_EQ(state.AircraftDir, aircraft);
  // The archive spells its directories in lower case and holds no programs.
  EXPECT_EQ(Entries(archived("N900MD")), (std::vector<std::string>{"bms", "husk"}));
  EXPECT_EQ(Entries(archived("N900MD") / "husk"),
            (std::vector<std::string>{"cum", "data", "fault", "readme", "setup", "trend", "xcd"}));
  EXPECT_FALSE(fs::exists(archived("N900MD") / "bms/BMSXFER.EXE"));
  EXPECT_FALSE(fs::exists(archived("N900MD") / "husk/setup/deeper"));

  // The expected result of the restore is the source's files minus the two the archive leaves out:
  // the program and the nested file.
  Tree expected = FilesOnly(ReadTree(aircraft));
  expected.erase("bms/bmsxfer.exe");
  expected.erase("husk/setup/deeper/not.copied");
  // With the whole database root gone, N900MD is a new aircraft, which is why the restore asks no
  // replace question.
  fs::remove_all(state.AircraftDbRoot);  // an empty database on another laptop
  dialogs.messages.clear();
  ASSERT_EQ(run(ArchiveOperation::Restore, "N900MD"), ArchiveOutcome::Completed);
  // A new aircraft is restored without a question.
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"Restore is complete"});
  EXPECT_EQ(FilesOnly(ReadTree(aircraft)), expected);
  EXPECT_EQ(fs::last_write_time(*ResolveInside(aircraft, "HUSK/TREND/trend.dn")), downloaded);
  // The restored directories take the database's upper-case spelling even though the archive
  // spells them in lower case.
  EXPECT_TRUE(fs::is_directory(aircraft / "HUSK/data"));
  EXPECT_EQ(state.AircraftDir, aircraft);
  // Checks that no moved-aside or half-written sibling remains, such as the .tavo-old- and
  // .tavo-new- names used in InterruptedCopiesAreUndone.
  EXPECT_EQ(Entries(state.AircraftDbRoot), std::vector<std::string>{"N900MD"});  // nothing left beside it
}

TEST_F(ArchiveOperationTest, ArchiveOverAnOlderOneRemovesStaleFilesAndKeepsTheRest) {
  // The older archive holds a stale log, a changed log, an old program, a text-run file, a nested
  // directory and a link out to /etc. Each one tests a different keep-or-remove rule.
  Write(archived("N900MD") / "husk/data/old.dn", "stale");
  Write(archived("N900MD") / "husk/data/data.dn", "older data log");
  Write(archived("N900MD") / "bms/BMSLOAD.EXE", "an old program copy");
  Write(archived("N900MD") / "data.txt", "text file written by the text run");
  Write(archived("N900MD") / "husk/data/kept/sub.dn", "sub-directories are left alone");
  fs::create_directory_symlink("/etc", archived("N900MD") / "husk/link");

  // The answer is queued before the run because the replace question is asked during it.
  dialogs.answerNext(DialogAnswer::Cancel);
  const Tree before = ReadTree(archived("N900MD"));
  EXPECT_EQ(run(ArchiveOperation::Archive, "N900MD"), ArchiveOutcome::Declined);
  EXPECT_EQ(dialogs.messages.back().text, "Aircraft Archive Already Exists.\nReplace backup?");
  EXPECT_EQ(dialogs.messages.back().buttons, DialogButtons::OkCancel);
  EXPECT_EQ(dialogs.messages.back().icon, DialogIcon::Question);
  // ReadTree records the link as "->/etc" without following it. Equality therefore means not one
  // file, directory or link was touched.
  EXPECT_EQ(ReadTree(archived("N900MD")), before) << "Cancel copies nothing";

  dialogs.answerNext(DialogAnswer::Ok);
  ASSERT_EQ(run(ArchiveOperation::Archive, "N900MD"), ArchiveOutcome::Completed);
  const Tree after = ReadTree(archived("N900MD"));
  // After Ok, logs the database still has are overwritten and stale logs and old programs are
  // removed. The top-level text file, the nested directory and the link stay as they were.
  EXPECT_FALSE(after.contains("husk/data/old.dn"));
  EXPECT_FALSE(after.contains("bms/bmsload.exe"));
  EXPECT_EQ(after.at("husk/data/data.dn"), "data log");
  EXPECT_EQ(after.at("data.txt"), "text file written by the text run");
  EXPECT_EQ(after.at("husk/data/kept/sub.dn"), "sub-directories are left alone");
  EXPECT_EQ(after.at("husk/link"), "->/etc");
  // No temporary sibling of N900MD is left on the drive.
  EXPECT_EQ(Entries(drive.path() / "air_cata"), std::vector<std::string>{"N900MD"});
}

TEST_F(ArchiveOperationTest, FreeSpaceThresholds) {
  struct Case {
    ArchiveOperation operation;
    double freeBytes;
    bool accepted;
  };
  // Each pair sits one byte either side of a limit: 700000 bytes for an archive and 810000 for
  // text files. A figure of -1 is refused, and a very large figure is accepted.
  const Case cases[] = {
      {ArchiveOperation::Archive, 699999, false},   {ArchiveOperation::Archive, 700000, true},
      {ArchiveOperation::Archive, -1, false},       {ArchiveOperation::Archive, 1.8e19, true},
      {ArchiveOperation::TextFiles, 809999, false}, {ArchiveOperation::TextFiles, 810000, true},
      {ArchiveOperation::TextFiles, -1, false},
  };
  // Logs whose text files can be written: a text run that writes nothing is not complete.
  fs::remove_all(aircraft);
  // The fixture's plain-text logs are swapped for generated ones so the text run has logs it can
  // convert. A text run with nothing to write would not complete.
  ASSERT_TRUE(WriteSampleLogsToAircraft(GenerateSampleLogs(7, {.data = 1, .xcd = 1, .fault = 1, .trend = 1}), aircraft));
  for (const auto& c : cases) {
    fs::remove_all(drive.path() / "air_cata");
    dialogs.messages.clear();
    const auto outcome = run(c.operation, "N900MD", c.freeBytes);
    SCOPED_TRACE(c.freeBytes);
    EXPECT_EQ(outcome == ArchiveOutcome::Completed, c.accepted);
    // Accepted cases end here. A refused case must also stay open and show exactly one critical
    // message naming the operation.
    if (c.accepted) continue;
    EXPECT_EQ(outcome, ArchiveOutcome::StayOpen);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, c.operation == ArchiveOperation::Archive
                                            ? "There is NOT sufficient Memory\nto archive files on the selected Drive"
                                            : "There is NOT sufficient Memory\nto create all ASCII files on the selected Drive");
    EXPECT_EQ(dialogs.messages[0].icon, DialogIcon::Critical);
    EXPECT_FALSE(fs::exists(drive.path() / "air_cata"));
  }
}

TEST_F(ArchiveOperationTest, RefusalsLeaveEverythingAsItWas) {
  struct Case {
    ArchiveOperation operation;
    std::string number;
    std::string message;
  };
  const std::string missingDrive = (home.path() / "no-such-drive").string();
  // A blank-padded number and an empty one both count as no selection. "..", a number containing a
  // slash and a nine-character number are unusable. MD902 is absent from the database for archive
  // and text runs, and absent from the drive for a restore.
  const Case cases[] = {
      {ArchiveOperation::Archive, "        ", "An Aircraft Number MUST\nbe Selected"},
      {ArchiveOperation::Restore, "", "An Aircraft Number MUST\nbe Selected"},
      {ArchiveOperation::Restore, "..", "The Aircraft Number \"..\" cannot be used:"},
      {ArchiveOperation::Archive, "../N900MD", "The Aircraft Number \"../N900MD\" cannot be used:"},
      {ArchiveOperation::Restore, "N900MDABC", "The Aircraft Number \"N900MDABC\" cannot be used:"},
      {ArchiveOperation::Archive, "MD902", "Aircraft MD902 is not in the aircraft database"},
      {ArchiveOperation::TextFiles, "MD902", "Aircraft MD902 is not in the aircraft database"},
      {ArchiveOperation::Restore, "MD902", "There is no archive of Aircraft MD902 on this Drive"},
  };
  // Each case compares against this snapshot to show the database was left unchanged.
  const Tree database = ReadTree(state.AircraftDbRoot);
  for (const auto& c : cases) {
    dialogs.messages.clear();
    SCOPED_TRACE(c.number);
    EXPECT_EQ(run(c.operation, c.number), ArchiveOutcome::StayOpen);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.starts_with(c.message)) << dialogs.messages[0].text;
    EXPECT_EQ(ReadTree(state.AircraftDbRoot), database);
    EXPECT_FALSE(fs::exists(drive.path() / "air_cata"));
  }
  // A drive that cannot be written.
  dialogs.messages.clear();
  // The drive directory does not exist and the free-space function is left empty. The run must
  // stop with the drive-not-ready message.
  EXPECT_EQ(RunArchiveOperation(state, dialogs, logs, {ArchiveOperation::Archive, missingDrive, "N900MD", {}}),
            ArchiveOutcome::StayOpen);
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"disk drive not ready"});
}

TEST_F(ArchiveOperationTest, HostileArchiveEntriesAreRefused) {
  test::TempDir outside;
  Write(outside.path() / "husk/data/data.dn", "not an archive of ours");
  fs::create_directories(drive.path() / "air_cata");
  // EVIL and N900MD are directory links to a tree outside the drive, TOOLONGNAME is too long and
  // PLAIN is a plain file. Only MD902, a real directory, may be listed.
  fs::create_directory_symlink(outside.path(), drive.path() / "air_cata/EVIL");
  fs::create_directory_symlink(outside.path(), drive.path() / "air_cata/N900MD");
  Write(drive.path() / "air_cata/TOOLONGNAME/husk/data/data.dn", "x");
  Write(drive.path() / "air_cata/MD902/husk/data/data.dn", "good");
  Write(drive.path() / "air_cata/PLAIN", "a file");

  EXPECT_EQ(ListArchivedAircraft(drive.path()), std::vector<std::string>{"MD902"});

  const Tree outsideBefore = ReadTree(outside.path());
  const Tree database = ReadTree(state.AircraftDbRoot);
  // An archive that is only a link counts as no archive at all for a restore.
  EXPECT_EQ(run(ArchiveOperation::Restore, "EVIL"), ArchiveOutcome::StayOpen);
  EXPECT_EQ(dialogs.texts().back(), "There is no archive of Aircraft EVIL on this Drive");
  // An archive that is a link out of the drive is never written through.
  EXPECT_EQ(run(ArchiveOperation::Archive, "N900MD"), ArchiveOutcome::StayOpen);
  EXPECT_TRUE(dialogs.texts().back().starts_with("Archive FAILED:\n")) << dialogs.texts().back();
  // The outside tree and the database must both be unchanged by the failed archive.
  EXPECT_EQ(ReadTree(outside.path()), outsideBefore);
  EXPECT_EQ(ReadTree(state.AircraftDbRoot), database);

  // A link inside the database's tree is not followed into the archive.
  fs::create_symlink(outside.path() / "husk/data/data.dn", aircraft / "HUSK/fault/linked.dn");
  fs::remove(drive.path() / "air_cata/N900MD");
  ASSERT_EQ(run(ArchiveOperation::Archive, "N900MD"), ArchiveOutcome::Completed);
  // symlink_status does not follow a link, so this fails if any entry, link or file, was created
  // under that name.
  EXPECT_FALSE(fs::exists(fs::symlink_status(archived("N900MD") / "husk/fault/linked.dn")));
}

TEST_F(ArchiveOperationTest, CopyFailingHalfWayKeepsTheOldTreeAndSaysSo) {
  ASSERT_EQ(run(ArchiveOperation::Archive, "N900MD"), ArchiveOutcome::Completed);
  const Tree oldArchive = ReadTree(archived("N900MD"));
  // The database now holds newer logs, one of them too large to be written.
  Write(aircraft / "HUSK/data/data.dn", "newer data log");
  Write(aircraft / "HUSK/fault/fault.dn", std::string(20000, 'F'));
  dialogs.messages.clear();
  {
    // The size limit is scoped so it lifts before the assertions and before the restore half sets
    // up. The 20000-byte file exceeds the 8192-byte limit.
    test::FileSizeLimit limit(8192);
    EXPECT_EQ(run(ArchiveOperation::Archive, "N900MD"), ArchiveOutcome::StayOpen);
  }
  ASSERT_EQ(dialogs.messages.size(), 2u);  // the replace question, then the failure
  EXPECT_TRUE(dialogs.messages[1].text.starts_with("Archive FAILED:\n")) << dialogs.messages[1].text;
  // The failure message names the file that could not be written.
  EXPECT_NE(dialogs.messages[1].text.find("fault.dn"), std::string::npos);
  EXPECT_TRUE(dialogs.messages[1].text.ends_with("The archive on the drive is as it was before."));
  // Both the older data.dn and the rest of the old archive must survive. The new tree must never
  // replace the old one in part.
  EXPECT_EQ(ReadTree(archived("N900MD")), oldArchive);
  EXPECT_EQ(Entries(drive.path() / "air_cata"), std::vector<std::string>{"N900MD"});

  // A restore from an archive holding a file that cannot be written keeps the local aircraft.
  Write(archived("N900MD") / "husk/trend/trend.dn", std::string(20000, 'T'));
  const Tree local = ReadTree(aircraft);
  dialogs.messages.clear();
  {
    test::FileSizeLimit limit(8192);
    EXPECT_EQ(run(ArchiveOperation::Restore, "N900MD"), ArchiveOutcome::StayOpen);
  }
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.messages[0].text, "Aircraft Database Already Exists.\nReplace with backup data?");
  EXPECT_TRUE(dialogs.messages[1].text.starts_with("Restore FAILED:\n")) << dialogs.messages[1].text;
  // The local aircraft is unchanged, and no moved-aside copy is left next to it.
  EXPECT_EQ(ReadTree(aircraft), local);
  EXPECT_EQ(Entries(state.AircraftDbRoot), std::vector<std::string>{"N900MD"});
}

TEST_F(ArchiveOperationTest, RestoreReplacesTheLocalFilesProgramsIncluded) {
  ASSERT_EQ(run(ArchiveOperation::Archive, "N900MD"), ArchiveOutcome::Completed);
  Write(aircraft / "HUSK/cum/cum.up", "an upload file made after the archive");
  Write(aircraft / "HUSK/data/data.dn", "newer");
  ASSERT_EQ(run(ArchiveOperation::Restore, "N900MD"), ArchiveOutcome::Completed);
  const Tree restored = ReadTree(aircraft);
  // Restore removes local files the archive lacks, including an upload file made later and the
  // program copy. It overwrites changed logs.
  EXPECT_FALSE(restored.contains("husk/cum/cum.up"));
  EXPECT_FALSE(restored.contains("bms/bmsxfer.exe"));  // copied again by the next BMS launch
  EXPECT_EQ(restored.at("husk/data/data.dn"), "data log");
  // The nested directory the archive never held is left in place in the database.
  EXPECT_EQ(restored.at("husk/setup/deeper/not.copied"), "sub-directories are not followed");
  EXPECT_TRUE(fs::is_directory(aircraft / "BMS")) << "the database keeps its own spelling";
}

TEST_F(ArchiveOperationTest, InterruptedCopiesAreUndone) {
  const fs::path root = drive.path() / "air_cata";
  // N900MD has only an old tree moved aside and half a new one, so the old tree must be moved back
  // and the half-written tree dropped. MD902 already has its new tree in place, so its leftover
  // old tree must be removed.
  Write(root / "N900MD.tavo-old-a1b2c3/husk/data/data.dn", "old tree moved aside");
  Write(root / "N900MD.tavo-new-d4e5f6/husk/data/data.dn", "half a new tree");
  Write(root / "MD902/husk/data/data.dn", "new tree in place");
  Write(root / "MD902.tavo-old-g7h8i9/husk/data/data.dn", "old tree not yet removed");
  RecoverInterruptedTreeCopies(root);
  EXPECT_EQ(Entries(root), (std::vector<std::string>{"MD902", "N900MD"}));
  EXPECT_EQ(ReadTree(root / "N900MD").at("husk/data/data.dn"), "old tree moved aside");
  EXPECT_EQ(ReadTree(root / "MD902").at("husk/data/data.dn"), "new tree in place");
}

// Archive over an older archive and restore over an older database, each killed at every
// step of the file layer in turn: the destination is then the whole old tree or the whole new
// one, and the next run finishes the job and leaves nothing beside it.
TEST_F(ArchiveOperationTest, AKillAtAnyStepLeavesTheWholeOldTreeOrTheWholeNewOne) {
  ASSERT_EQ(run(ArchiveOperation::Archive, "N900MD"), ArchiveOutcome::Completed);
  Write(archived("N900MD") / "husk/data/data.dn", "older data log");
  Write(archived("N900MD") / "husk/trend/old.dn", "a log the database no longer has");
  Write(aircraft / "HUSK/fault/fault.dn", "newer fault log");
  // Saved copies of both older trees let reset() put the archive and the database back before
  // every killed run.
  const test::TempDir saved;
  fs::copy(archived("N900MD"), saved.path() / "archive", fs::copy_options::recursive);
  fs::copy(aircraft, saved.path() / "database", fs::copy_options::recursive);
  struct Row {
    ArchiveOperation operation;
    fs::path destination;
    fs::path old;
  };
  // Each row names the tree the operation writes and the saved copy of its old state.
  for (const Row& row : {Row{ArchiveOperation::Archive, archived("N900MD"), saved.path() / "archive"},
                         Row{ArchiveOperation::Restore, aircraft, saved.path() / "database"}}) {
    SCOPED_TRACE(row.operation == ArchiveOperation::Archive ? "archive" : "restore");
    const auto reset = [&] {
      fs::remove_all(archived("N900MD"));
      fs::copy(saved.path() / "archive", archived("N900MD"), fs::copy_options::recursive);
      fs::remove_all(aircraft);
      fs::copy(saved.path() / "database", aircraft, fs::copy_options::recursive);
    };
    const auto runOnce = [&] {
      dialogs.answerNext(DialogAnswer::Ok);  // replace the older tree
      run(row.operation, "N900MD");
    };
    reset();
    const Tree oldTree = ReadTree(row.destination);
    // Kill point 0 serves as the uncut run: it must not be killed, and its pointsReached bounds
    // the loop.
    const test::KilledRun uncut = test::RunKilledAt(0, runOnce);
    ASSERT_FALSE(uncut.killed);
    const Tree newTree = ReadTree(row.destination);
    ASSERT_NE(newTree, oldTree);
    // More than ten points are required, so the loop kills the run at many distinct steps.
    ASSERT_GT(uncut.pointsReached, 10);
    int sawOld = 0, sawNew = 0;
    for (int at = 1; at <= uncut.pointsReached; ++at) {
      SCOPED_TRACE("killed at step " + std::to_string(at));
      reset();
      ASSERT_TRUE(test::RunKilledAt(at, runOnce).killed);
      const Tree now = ReadTree(row.destination);
      // A destination equal to neither the old tree nor the new one means a kill left it half
      // written.
      if (now == oldTree)
        ++sawOld;
      else if (now == newTree)
        ++sawNew;
      else
        ADD_FAILURE() << "a torn destination";
      runOnce();  // the next run finishes the job
      EXPECT_EQ(ReadTree(row.destination), newTree);
      // The rerun must also clear every temporary sibling from the destination's parent.
      EXPECT_EQ(Entries(row.destination.parent_path()), std::vector<std::string>{"N900MD"});
    }
    // Both outcomes must occur, which shows the kill points span the moment the new tree replaces
    // the old.
    EXPECT_GT(sawOld, 0);
    EXPECT_GT(sawNew, 0);
  }
}

TEST_F(ArchiveOperationTest, RestoreAsksForALocalAircraftACrashLeftMovedAside) {
  ASSERT_EQ(run(ArchiveOperation::Archive, "N900MD"), ArchiveOutcome::Completed);
  const Tree local = ReadTree(aircraft);
  // Reproduces a crash that left the local aircraft moved aside under a .tavo-old- name.
  fs::rename(aircraft, state.AircraftDbRoot / "N900MD.tavo-old-a1b2c3");
  dialogs.messages.clear();
  dialogs.answerNext(DialogAnswer::Cancel);
  // The lower-case number still matches, and the moved-aside tree still counts as an existing
  // aircraft, so the replace question is asked.
  EXPECT_EQ(run(ArchiveOperation::Restore, "n900md"), ArchiveOutcome::Declined);
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"Aircraft Database Already Exists.\nReplace with backup data?"});
  // After Cancel the moved-aside tree is back under its own name and nothing is left beside it.
  EXPECT_EQ(ReadTree(aircraft), local);
  EXPECT_EQ(Entries(state.AircraftDbRoot), std::vector<std::string>{"N900MD"});
}

TEST_F(ArchiveOperationTest, TextFilesGoIntoTheArchiveAndFailedWritesAreReported) {
  fs::remove_all(aircraft);
  ASSERT_TRUE(WriteSampleLogsToAircraft(GenerateSampleLogs(7, {.data = 1, .xcd = 2, .fault = 2, .trend = 2}), aircraft));
  ASSERT_EQ(run(ArchiveOperation::TextFiles, "n900md"), ArchiveOutcome::Completed);
  EXPECT_EQ(dialogs.texts().back(), "ASCII generation is complete");
  // All six text files, cum and setup included, are written at the top of the archive directory
  // and are not empty.
  for (const char* name : {"data.txt", "xcd.txt", "fault.txt", "trend.txt", "cum.txt", "setup.txt"})
    EXPECT_GT(fs::file_size(archived("N900MD") / name), 0u) << name;

  // A text file that cannot be written: a directory of that name holding a file.
  fs::remove(archived("N900MD") / "xcd.txt");
  // A directory holding a file sits where xcd.txt should go, so the text write fails. The message
  // lists the failed path.
  Write(archived("N900MD") / "xcd.txt/keep", "x");
  dialogs.messages.clear();
  EXPECT_EQ(run(ArchiveOperation::TextFiles, "N900MD"), ArchiveOutcome::StayOpen);
  EXPECT_EQ(dialogs.texts().back(), "ASCII generation FAILED:\nthese files could not be written:\n" +
                                        (archived("N900MD") / "xcd.txt").string());

  // An aircraft without logs: every type says it has none, and the run is not complete.
  fs::remove_all(aircraft / "HUSK");
  dialogs.messages.clear();
  EXPECT_EQ(run(ArchiveOperation::TextFiles, "N900MD"), ArchiveOutcome::StayOpen);
  const std::vector<std::string> texts = dialogs.texts();
  EXPECT_EQ(texts.size(), 6u);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "ASCII generation is complete"), 0);
}

}  // namespace
}  // namespace tavo
