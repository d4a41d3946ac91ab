// tavoground-cli hectm: the HECTM standard file of a trend log file.

#include <gtest/gtest.h>

#include "core/logs/flight/flight_log_file.h"
#include "core/logs/samples/sample_logs.h"
#include "core/tools/hectm_standard_file.h"
#include "sim_process.h"
#include "support/temp_dir.h"

namespace tavo::test {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh scratch directory that serves as both `--home` and the working directory,
// so the trend file and the output file start out absent in every test. `trend` holds four sample
// trend records (seed 17, no other log kinds).
class CliHectm : public ::testing::Test {
 protected:
  // Puts `--home` and the subcommand in front of the caller's arguments, so tests pass only the
  // input and output paths. The run's exit status and stderr come back in the CliRun.
  CliRun hectm(std::vector<std::string> args) {
    args.insert(args.begin(), {"--home", scratch.path().string(), "hectm"});
    return RunCli(args, scratch.path());
  }
  // Turns the output file's bytes into a string so that whole records, CR LF included, compare
  // exactly.
  std::string outText() const {
    const auto bytes = ReadBytes(out);
    return {bytes.begin(), bytes.end()};
  }
  // The records the core builds for the first `n` trend logs, back to back.
  std::string expectedRecords(std::size_t n) const {
    // The expected text comes from the core's own record builder, so the tests check that the CLI
    // matches the core rather than fixed bytes. For example, n = 4 gives 4 × kHectmRecordSize
    // characters.
    std::string text;
    for (std::size_t i = 0; i < n; ++i) text += HectmStandardRecord(trend[i]);
    return text;
  }

  TempDir scratch;
  std::vector<TrendRecord> trend = GenerateSampleLogs(17, {.data = 0, .xcd = 0, .fault = 0, .trend = 4}).trend;
  fs::path trendFile = scratch.path() / "trend.dn";
  fs::path out = scratch.path() / "hectm.std";
};

TEST_F(CliHectm, OneRecordPerTrendLog) {
  ASSERT_TRUE(WriteWholeFile(trendFile, EncodeLogFile(trend)));
  const CliRun run = hectm({trendFile.string(), out.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string text = outText();
  // This is an ASSERT so the test stops here; otherwise the offsets below could pass the end of a
  // short output and make `substr` throw.
  ASSERT_EQ(text.size(), trend.size() * kHectmRecordSize);
  for (std::size_t i = 0; i < trend.size(); ++i)
    EXPECT_EQ(text.substr(i * kHectmRecordSize + kHectmRecordSize - 2, 2), "\r\n") << "record " << i + 1;
  EXPECT_EQ(text.substr(0, kHectmRecordSize), HectmStandardRecord(trend[0]));
  EXPECT_EQ(text, expectedRecords(trend.size()));
}

TEST_F(CliHectm, AnUnreadableTrendFileFails) {
  const CliRun missing = hectm({(scratch.path() / "no-such.dn").string(), out.string()});
  EXPECT_EQ(missing.status, 3);
  EXPECT_NE(missing.err.find("no-such.dn"), std::string::npos) << missing.err;

  // A file counting more logs than it holds: the logs present are written, the rest reported.
  ASSERT_TRUE(WriteWholeFile(trendFile, EncodeLogFile(trend, 6)));
  const CliRun counted = hectm({trendFile.string(), out.string()});
  EXPECT_EQ(counted.status, 3);
  EXPECT_FALSE(counted.err.empty());
  // The 4 records that are present are still written, even though the run exits with status 3.
  EXPECT_EQ(outText(), expectedRecords(trend.size()));
}

// A negative count is no trend log: status 3 and no file. A count of 0 gives an empty file.
TEST_F(CliHectm, NegativeCountWritesNoFileAndZeroAnEmptyOne) {
  // A count of −3 must be quoted in the error, and the run must not create any output file.
  ASSERT_TRUE(WriteWholeFile(trendFile, EncodeLogFile(trend, -3)));
  const CliRun negative = hectm({trendFile.string(), out.string()});
  EXPECT_EQ(negative.status, 3);
  EXPECT_NE(negative.err.find("its log count reads -3"), std::string::npos) << negative.err;
  EXPECT_FALSE(fs::exists(out));

  // A count of 0 is a success: the output file is created but holds no bytes.
  ASSERT_TRUE(WriteWholeFile(trendFile, EncodeLogFile(trend, 0)));
  const CliRun zero = hectm({trendFile.string(), out.string()});
  EXPECT_EQ(zero.status, 0) << zero.err;
  EXPECT_TRUE(fs::exists(out));
  EXPECT_EQ(outText(), "");
}

TEST_F(CliHectm, WrongUsage) {
  // Each row pairs the arguments with the start of the expected stderr. Both rows are usage
  // errors, which exit with status 2.
  const std::pair<std::vector<std::string>, std::string> rows[] = {
      {{trendFile.string()}, "tavoground-cli: OUT_FILE is required\n"},
      {{trendFile.string(), out.string(), "x"}, "tavoground-cli: The following argument was not expected: x\n"},
  };
  for (const auto& [args, err] : rows) {
    const CliRun run = hectm(args);
    EXPECT_EQ(run.status, 2);
    // `rfind(err, 0) == 0` holds only when stderr begins with the expected message; any text after
    // it is allowed.
    EXPECT_EQ(run.err.rfind(err, 0), 0u) << run.err;
    EXPECT_FALSE(fs::exists(out));
  }
}

}  // namespace
}  // namespace tavo::test
