/*
 * Checks the start of the external HECTM trend program. FindOnDrives looks for its executable
 * across drive directories in a fixed order. The start list is written as load.int beside the
 * program and names the files in drive-letter form. The export writes hectm.std from the chosen
 * trend file and starts the program. Further tests cover reading hectm.msg, starting the batch
 * file, and the warning when two engine serials clash within the six characters the standard file
 * keeps. RecordingLauncher records each start instead of running anything.
 */
#include "core/tools/hectm_launch.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/logs/flight/flight_log_file.h"
#include "core/logs/samples/sample_logs.h"
#include "core/tools/hectm_standard_file.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "support/text_lines.h"

namespace tavo {
namespace {

namespace fs = std::filesystem;

class RecordingLauncher : public ProgramLauncher {
 public:
  // Records the program and working directory and returns the chosen result; no start here passes
  // arguments, which the check enforces.
  bool startDetached(const fs::path& program, const std::vector<std::string>& arguments,
                     const fs::path& workingDirectory) override {
    started.push_back({program, workingDirectory});
    EXPECT_TRUE(arguments.empty());
    return succeeds;
  }
  struct Start {
    fs::path program;
    fs::path workingDirectory;
  };
  std::vector<Start> started;
  // Set to false to make every start fail.
  bool succeeds = true;
};

// Creates the parent directories first, so a file can be placed under a directory that does not
// exist yet.
void Touch(const fs::path& path, const std::string& text = "") {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A program directory "tavo" on drive C, drives C, D, E, H as directories, and a trend file of
// four logs chosen in the log file chooser.
class HectmLaunch : public ::testing::Test {
 protected:
  HectmLaunch() {
    for (char letter : std::string("CDEH")) {
      drives[letter] = root.path() / (std::string("drive_") + letter);
      fs::create_directories(drives[letter]);
    }
    state.setProgramDirectory(drives['C'] / "tavo");
    fs::create_directories(state.InstallDir);
    // The chooser points at trend.dn in the test root, where the sample logs are written.
    state.Chooser = {root.path(), "trend.dn"};
    // Engines told apart within the six serial characters of the standard file.
    for (TrendRecord& log : trend) log.engineSerial = log.engineSide == 0 ? "PCE-KA2139  " : "PCE-KB3124  ";
    WriteWholeFile(state.Chooser.path(), EncodeLogFile(trend));
  }

  test::TempDir root;
  DriveDirectories drives;
  ProgramState state;
  test::ScriptedDialogs dialogs;
  RecordingLauncher launcher;
  TrendRecord current;
  // Only trend logs are generated: four of them.
  std::vector<TrendRecord> trend = GenerateSampleLogs(5, {.data = 0, .xcd = 0, .fault = 0, .trend = 4}).trend;
};

TEST_F(HectmLaunch, ProgramFoundOnTheFirstDriveInOrderHCDE) {
  struct Row {
    std::string drivesWithProgram;
    std::optional<char> found;
  };
  // The search order is H, C, D, E: H wins when present, and D beats E when both hold the program.
  const Row rows[] = {{"CDEH", 'H'}, {"ED", 'D'}, {"E", 'E'}, {"", std::nullopt}};
  for (const auto& row : rows) {
    // Clears the programs from earlier rows so that each row sees only its own drives.
    for (auto& [letter, dir] : drives) fs::remove_all(dir / "HTREND");
    // Names are matched without regard to letter case.
    for (char letter : row.drivesWithProgram) Touch(drives[letter] / "HTREND" / "hctm_lsf.exe");
    const auto found = FindOnDrives(drives, kHectmProgramDrives, "Htrend/HCTM_LSF.EXE");
    // The drive letter found is compared with the expected letter, or with nullopt when no drive
    // holds the program.
    EXPECT_EQ(found ? std::optional<char>(found->drive) : std::nullopt, row.found) << row.drivesWithProgram;
    if (found) {
      EXPECT_EQ(found->path, drives[found->drive] / "HTREND" / "hctm_lsf.exe");
    }
  }
  // A directory of that name is not a program.
  fs::create_directories(drives['C'] / "Htrend" / "HCTM_LSF.EXE");
  // Only drive C holds an entry of that name, and it is a directory, so nothing is found.
  EXPECT_FALSE(FindOnDrives(drives, kHectmProgramDrives, "Htrend/HCTM_LSF.EXE"));
}

TEST_F(HectmLaunch, StartListNamesTheFilesAsTheProgramSeesThem) {
  EXPECT_EQ(HectmStartList(state, drives),
            "C:\\tavo\\hectm.std\r\nC:\\tavo\\hectm.out\r\nC:\\tavo\\hectm.msg\r\n");
  // A program directory on no drive keeps its own path.
  drives.erase('C');
  // Compares only the first line: the install path, ten characters of "/hectm.std" and the CRLF.
  EXPECT_EQ(HectmStartList(state, drives).substr(0, state.InstallDir.string().size() + 12),
            (state.InstallDir / "hectm.std").string() + "\r\n");
  // The most specific drive wins.
  drives['Z'] = "/";
  drives['Y'] = state.InstallDir.parent_path();
  // Both Z (the root) and Y contain the program directory; Y, the deeper mapping, gives the
  // shorter drive-side path.
  EXPECT_EQ(ProgramSidePath(drives, state.InstallDir / "hectm.std"), "Y:\\tavo\\hectm.std");
}

TEST_F(HectmLaunch, ExportStartsTheProgramInItsDirectoryWithTheStartListBesideIt) {
  Touch(drives['D'] / "Htrend" / "HCTM_LSF.EXE");
  // The menu reads the messages after the export: the export itself says nothing of them.
  Touch(state.InstallDir / "hectm.msg", std::string(kHectmMessagesLimit, 'x'));
  const HectmExport run = RunHectmExport(state, dialogs, launcher, drives, current);
  ASSERT_TRUE(run.standardFile.ok) << run.standardFile.message;

  std::string records;
  for (const auto& log : trend) records += HectmStandardRecord(log);
  // The standard file is one record for each trend log, concatenated in file order.
  EXPECT_EQ(test::ReadFileText(state.InstallDir / "hectm.std"), records);
  // load.int goes beside the program on D and matches the start list.
  EXPECT_EQ(test::ReadFileText(drives['D'] / "Htrend" / "load.int"), HectmStartList(state, drives));
  ASSERT_EQ(launcher.started.size(), 1u);
  EXPECT_EQ(launcher.started[0].program, drives['D'] / "Htrend" / "HCTM_LSF.EXE");
  EXPECT_EQ(launcher.started[0].workingDirectory, drives['D'] / "Htrend");
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"HECTM Standard File has been Created"});
  // The busy depth is back at zero after the export.
  EXPECT_EQ(dialogs.busyDepth, 0);
}

TEST_F(HectmLaunch, WithoutTheProgramTheFileIsStillCreated) {
  // An empty trend file: an empty standard file, the rest as usual; load.int goes to the
  // program directory's drive when it has an Htrend directory.
  WriteWholeFile(state.Chooser.path(), EncodeLogFile(std::vector<TrendRecord>{}));
  // Old contents are replaced, not appended to.
  Touch(state.InstallDir / "hectm.std", "old contents");
  // The lower-case "htrend" on C is found ignoring case, and it receives load.int even though the
  // program is missing.
  fs::create_directories(drives['C'] / "htrend");
  const HectmExport run = RunHectmExport(state, dialogs, launcher, drives, current);
  EXPECT_TRUE(run.standardFile.ok);
  EXPECT_FALSE(run.program);
  EXPECT_TRUE(launcher.started.empty());
  EXPECT_EQ(test::ReadFileText(state.InstallDir / "hectm.std"), "");
  EXPECT_EQ(test::ReadFileText(drives['C'] / "htrend" / "load.int"), HectmStartList(state, drives));
  // The missing program is reported before the success message.
  EXPECT_EQ(dialogs.texts(),
            (std::vector<std::string>{"Can not locate HCTM_LSF.EXE", "HECTM Standard File has been Created"}));
}

TEST_F(HectmLaunch, FailedStartOrUnreadableTrendFileEndsTheRun) {
  Touch(drives['C'] / "Htrend" / "HCTM_LSF.EXE");
  // The program is found but fails to start: the standard file is still written, and only the
  // start error is shown.
  launcher.succeeds = false;
  HectmExport run = RunHectmExport(state, dialogs, launcher, drives, current);
  EXPECT_TRUE(run.standardFile.ok);
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"Error on running HCTM_LSF.EXE"});

  dialogs.messages.clear();
  launcher.started.clear();
  state.Chooser.fileName = "missing.dn";
  run = RunHectmExport(state, dialogs, launcher, drives, current);
  // An unreadable trend file ends the run before any start is tried.
  EXPECT_FALSE(run.standardFile.ok);
  EXPECT_TRUE(launcher.started.empty());
  EXPECT_TRUE(dialogs.messages.empty());  // the chooser shows the failure
}

TEST_F(HectmLaunch, MessagesAreReadWholeUpTo30000Bytes) {
  const fs::path file = state.InstallDir / "hectm.msg";
  EXPECT_EQ(ShowHectmMessages(state, dialogs).state, HectmMessagesState::Missing);

  Touch(file, "line 1\r\nline 2\nline 3");
  // The text comes back whole, with the line endings inside kept as they are and one newline added
  // at the end.
  EXPECT_EQ(ShowHectmMessages(state, dialogs).text, "line 1\r\nline 2\nline 3\n");

  Touch(file, std::string(30000, 'x'));
  const HectmMessages shown = ShowHectmMessages(state, dialogs);
  EXPECT_EQ(shown.state, HectmMessagesState::Shown);
  // 30000 bytes plus the added newline make 30001; a file at the limit is shown without a dialog.
  EXPECT_EQ(shown.text.size(), 30001u);
  EXPECT_TRUE(dialogs.messages.empty());

  Touch(file, std::string(30001, 'x'));
  // One byte over the limit is refused with a single critical dialog.
  EXPECT_EQ(ShowHectmMessages(state, dialogs).state, HectmMessagesState::TooBig);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "Sorry the HECTM.MSG file is too large to be displayed");
  EXPECT_EQ(dialogs.messages[0].title, "File Too Big");
  EXPECT_EQ(dialogs.messages[0].icon, DialogIcon::Critical);
}

TEST_F(HectmLaunch, BatchFileStartsFromTheFirstOfDrivesCDE) {
  const std::string notFound(kHectmBatchNotFoundMessage);
  // With no batch file on C, D or E, the not-found message is shown.
  EXPECT_FALSE(StartHectmBatch(launcher, drives, dialogs));
  Touch(drives['H'] / "HECTM.BAT");  // H is not searched for the batch file
  EXPECT_FALSE(StartHectmBatch(launcher, drives, dialogs));
  EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{notFound, notFound}));
  EXPECT_TRUE(launcher.started.empty());
  Touch(drives['E'] / "hectm.bat");
  Touch(drives['D'] / "HECTM.BAT");
  dialogs.messages.clear();
  // D is searched before E, so D's batch file starts, with D as its working directory.
  EXPECT_TRUE(StartHectmBatch(launcher, drives, dialogs));
  ASSERT_EQ(launcher.started.size(), 1u);
  EXPECT_EQ(launcher.started[0].program, drives['D'] / "HECTM.BAT");
  EXPECT_EQ(launcher.started[0].workingDirectory, drives['D']);
  EXPECT_TRUE(dialogs.messages.empty());
  // A batch file that does not start is reported, not passed over.
  launcher.succeeds = false;
  EXPECT_FALSE(StartHectmBatch(launcher, drives, dialogs));
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"Error on running HECTM.BAT"});
}

TEST_F(HectmLaunch, EnginesWhoseSerialsShareTheirFirstSixCharactersAreNamedBeforeTheStart) {
  Touch(drives['C'] / "Htrend" / "HCTM_LSF.EXE");
  trend[0].engineSide = 0;
  trend[0].engineSerial = "PCE-KA2139  ";
  trend[1].engineSide = 1;
  trend[1].engineSerial = "PCE-KA3124  ";
  trend[2].engineSide = 0;
  trend[2].engineSerial = "PCE-KA2139  ";
  trend[3].engineSide = 1;
  trend[3].engineSerial = "PCE-KA2139  ";  // the same engine on both sides is no clash
  WriteWholeFile(state.Chooser.path(), EncodeLogFile(trend));
  const HectmExport run = RunHectmExport(state, dialogs, launcher, drives, current);
  ASSERT_TRUE(run.standardFile.ok);
  EXPECT_EQ(launcher.started.size(), 1u);
  // Only the left and right serials that differ after the sixth character are named; the program
  // still starts and the success message follows.
  EXPECT_EQ(dialogs.texts(),
            (std::vector<std::string>{"The HECTM standard file keeps 6 characters of an engine serial number:\n"
                                      "PCE-KA2139 (left) and PCE-KA3124 (right) are both PCE-KA\n"
                                      "The trend software will see these engines as one engine.",
                                      "HECTM Standard File has been Created"}));
  // The file's layout is as before: six characters of each serial.
  EXPECT_EQ(test::ReadFileText(state.InstallDir / "hectm.std").substr(77 + 2, 6), "PCE-KA");

  // Serials that differ within their first six characters say nothing.
  trend[1].engineSerial = "PCE-KB3124  ";
  trend[3].engineSerial = "PCE-KB3124  ";
  WriteWholeFile(state.Chooser.path(), EncodeLogFile(trend));
  dialogs.messages.clear();
  RunHectmExport(state, dialogs, launcher, drives, current);
  // Serials that differ within six characters produce no warning.
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"HECTM Standard File has been Created"});
}

}  // namespace
}  // namespace tavo
