// tavoground-cli print: the print selection of an aircraft into PDF files, one per print job.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "core/logs/samples/sample_logs.h"
#include "sim_process.h"
#include "support/temp_dir.h"

namespace tavo::test {
namespace {

class CliPrint : public ::testing::Test {
 protected:
  CliPrint() {
    WriteSampleLogsToAircraft(GenerateSampleLogs(21, {.data = 1, .xcd = 2, .fault = 1, .trend = 1}), aircraft());
  }
  std::filesystem::path aircraft() const { return scratch.path() / "N900MD"; }
  CliRun print(const std::string& types) {
    return RunCli({"--home", scratch.path().string(), "print", aircraft().string(), "--types", types, "--pdf",
                   (scratch.path() / "pdf").string()},
                  scratch.path());
  }
  TempDir scratch;
};

TEST_F(CliPrint, WritesOnePdfPerPrintJobAndListsThem) {
  const CliRun run = print("xcd,cum");
  EXPECT_EQ(run.status, 0) << run.err;
  const auto pdf = scratch.path() / "pdf";
  // One line per job, named by the aircraft directory, the log kind and the time.
  std::istringstream lines(run.out);
  const std::regex named("N900MD-(xcd|cum)-\\d{8}-\\d{6}(-\\d)?\\.pdf");
  std::vector<std::string> kinds;
  for (std::string line; std::getline(lines, line);) {
    const std::filesystem::path file(line);
    EXPECT_EQ(file.parent_path(), pdf);
    EXPECT_TRUE(std::regex_match(file.filename().string(), named)) << line;
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
    kinds.push_back(file.filename().string().substr(7, 3));
  }
  EXPECT_EQ(kinds, (std::vector<std::string>{"xcd", "xcd", "cum"}));
  EXPECT_NE(run.err.find("Print Job Complete"), std::string::npos);
}

TEST_F(CliPrint, MissingFileAndUnknownTypeFail) {
  std::filesystem::remove(aircraft() / "HUSK" / "setup" / "setup.dn");
  CliRun run = print("all");
  EXPECT_EQ(run.status, 3);
  EXPECT_NE(run.err.find("File was not found!"), std::string::npos);
  EXPECT_EQ(print("data,logbook").status, 2);
}

// A file that is there but too short, and an output directory that cannot be written, are
// named as what they are, not as a missing file.
TEST_F(CliPrint, TheMessageNamesTheRealCause) {
  std::filesystem::resize_file(aircraft() / "HUSK" / "cum" / "cum.dn", 100);
  CliRun shortFile = print("cum");
  EXPECT_EQ(shortFile.status, 3);
  EXPECT_NE(shortFile.err.find("Log file is too short"), std::string::npos) << shortFile.err;
  EXPECT_EQ(shortFile.err.find("File was not found!"), std::string::npos) << shortFile.err;

  std::ofstream(scratch.path() / "pdf") << "a file, not a directory";
  CliRun unwritable = print("xcd");
  EXPECT_EQ(unwritable.status, 3);
  EXPECT_NE(unwritable.err.find("cannot be written"), std::string::npos) << unwritable.err;
  EXPECT_EQ(unwritable.err.find("File was not found!"), std::string::npos) << unwritable.err;
}

}  // namespace
}  // namespace tavo::test
