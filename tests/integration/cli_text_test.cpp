// tavoground-cli text: the all-logs text run of an aircraft into an output directory.

#include <gtest/gtest.h>

#include "core/logs/samples/sample_logs.h"
#include "sim_process.h"
#include "support/temp_dir.h"

namespace tavo::test {
namespace {

namespace fs = std::filesystem;

// Counts the matches of `what` in the file's bytes. The search restarts one byte after each match,
// so overlapping matches count: "aa" occurs twice in "aaa". A file with no match gives 0.
std::size_t Occurrences(const fs::path& file, std::string_view what) {
  const auto bytes = ReadBytes(file);
  const std::string text(bytes.begin(), bytes.end());
  std::size_t n = 0;
  for (auto pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1)) ++n;
  return n;
}

// One log type of the run: its file in the aircraft, its text file and its block title.
struct TypeFiles {
  // The log's path relative to the aircraft directory, which also gives the HUSK subdirectory that
  // has to exist before the log is written.
  const char* log;
  const char* text;
  const char* title;
  // The whole line the run prints on stderr when this log is absent.
  const char* notFound;
};

// The order here sets the order of the expected block counts in the first test and of the
// not-found lines in `allSix`.
constexpr TypeFiles kTypes[] = {
    {"HUSK/data/data.dn", "data.txt", "DATA LOG INFORMATION", "Data Log File was not found!"},
    {"HUSK/xcd/xcd.dn", "xcd.txt", "EXCEEDANCE DATA", "Exceedance Log File was not found!"},
    {"HUSK/fault/fault.dn", "fault.txt", "FAULT DATA", "Fault Log File was not found!"},
    {"HUSK/trend/trend.dn", "trend.txt", "TREND DATA", "Trend Log File was not found!"},
    {"HUSK/cum/cum.dn", "cum.txt", "CUMULATIVE DATA", "Cumulative Log File was not found!"},
    {"HUSK/setup/setup.dn", "setup.txt", "SETUP DATA", "Setup Log File was not found!"},
};

class CliText : public ::testing::Test {
 protected:
  // Seed 13, with 2 data, 3 exceedance, 4 fault and 5 trend logs. The first test expects one block
  // each for cumulative and setup.
  void writeAircraft() {
    ASSERT_TRUE(WriteSampleLogsToAircraft(GenerateSampleLogs(13, {.data = 2, .xcd = 3, .fault = 4, .trend = 5}),
                                          aircraft));
  }
  // Every run gets `--home` set to the scratch directory and runs with scratch as its working
  // directory.
  CliRun text(std::vector<std::string> args) {
    args.insert(args.begin(), {"--home", scratch.path().string(), "text"});
    return RunCli(args, scratch.path());
  }

  // `scratch` is declared first, so its path exists when `aircraft` and `out` are initialised from
  // it.
  TempDir scratch;
  fs::path aircraft = scratch.path() / "N900";
  fs::path out = scratch.path() / "out";
};

TEST_F(CliText, WritesOneBlockPerLogOfEveryType) {
  writeAircraft();
  const CliRun run = text({aircraft.string(), out.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // In `kTypes` order: the counts from `writeAircraft`, then one block for cumulative and one for
  // setup.
  const std::size_t blocks[] = {2, 3, 4, 5, 1, 1};
  for (std::size_t i = 0; i < std::size(kTypes); ++i)
    EXPECT_EQ(Occurrences(out / kTypes[i].text, kTypes[i].title), blocks[i]) << kTypes[i].text;
}

TEST_F(CliText, AMissingTypeIsSaidAndTheRunGoesOn) {
  for (const auto& missing : kTypes) {
    // Each round starts from a fresh aircraft and an absent output directory, so nothing from the
    // previous round's missing type is left over.
    fs::remove_all(aircraft);
    fs::remove_all(out);
    writeAircraft();
    fs::remove(aircraft / missing.log);
    const CliRun run = text({aircraft.string(), out.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, std::string(missing.notFound) + "\n");
    for (const auto& type : kTypes)
      EXPECT_EQ(fs::exists(out / type.text), &type != &missing) << missing.text << " missing, " << type.text;
  }
}

// Log files that are all there but none readable (one byte each), or text files that are
// symbolic links: no text file is written, so the run fails with status 3.
TEST_F(CliText, NoTextFileWrittenIsAFailure) {
  for (const auto& type : kTypes) {
    // Each log sits in its own HUSK subdirectory, which must exist before the file can be opened.
    fs::create_directories((aircraft / type.log).parent_path());
    std::ofstream(aircraft / type.log, std::ios::binary) << 'x';
  }
  const CliRun unreadable = text({aircraft.string(), out.string()});
  EXPECT_EQ(unreadable.status, 3) << unreadable.err;
  EXPECT_NE(unreadable.err.find("Log file is too short"), std::string::npos) << unreadable.err;

  // The same output directory is reused, this time with readable logs but with each text file
  // already a symbolic link to `victim`.
  writeAircraft();
  const fs::path victim = scratch.path() / "victim.txt";
  std::ofstream(victim) << "keep";
  fs::create_directories(out);
  for (const auto& type : kTypes) fs::create_symlink(victim, out / type.text);
  const CliRun linked = text({aircraft.string(), out.string()});
  EXPECT_EQ(linked.status, 3) << linked.err;
  EXPECT_NE(linked.err.find("is a symbolic link"), std::string::npos) << linked.err;
  // The victim still holds exactly "keep", so no write went through any of the links.
  EXPECT_EQ(ReadBytes(victim), (std::vector<std::uint8_t>{'k', 'e', 'e', 'p'}));
}

TEST_F(CliText, FailuresAndTheirExitCodes) {
  // A regular file given as the output directory makes creating the directory fail.
  std::ofstream(scratch.path() / "a-file") << "not a directory";
  const std::string allSix =
      "Data Log File was not found!\nExceedance Log File was not found!\nFault Log File was not found!\n"
      "Trend Log File was not found!\nCumulative Log File was not found!\nSetup Log File was not found!\n";
  struct Row {
    std::vector<std::string> args;
    int status;
    std::string err;  // the start of stderr
  };
  const Row rows[] = {
      {{aircraft.string(), out.string()}, 3, allSix},  // no log of any type
      {{aircraft.string(), (scratch.path() / "a-file").string()}, 3, "Output directory cannot be created"},
      {{aircraft.string()}, 2, "tavoground-cli: OUT_DIR is required"},
      {{aircraft.string(), out.string(), "extra"}, 2, "tavoground-cli: The following argument was not expected: extra"},
  };
  for (const auto& row : rows) {
    const CliRun run = text(row.args);
    EXPECT_EQ(run.status, row.status) << row.err;
    // Compares only a prefix of stderr as long as the expected text.
    EXPECT_EQ(run.err.substr(0, row.err.size()), row.err);
  }
  // No row writes logs, and no run may create the aircraft directory it was pointed at.
  EXPECT_FALSE(fs::exists(aircraft));
}

}  // namespace
}  // namespace tavo::test
