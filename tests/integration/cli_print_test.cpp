// tavoground-cli print: the print selection of an aircraft into PDF files, one per print job.

#include <gtest/gtest.h>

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
  EXPECT_EQ(run.out, (pdf / "job-001.pdf").string() + "\n" + (pdf / "job-002.pdf").string() + "\n" +
                         (pdf / "job-003.pdf").string() + "\n");
  EXPECT_NE(run.err.find("Print Job Complete"), std::string::npos);
  EXPECT_GT(std::filesystem::file_size(pdf / "job-003.pdf"), 1000u);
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
