// The command-line download against tavo-sim over a pseudo-terminal, with a unit that really
// erases (its log files are emptied by the erase): no fault on the line may leave a log that
// the unit erased anywhere but on disk on the ground.
#include <gtest/gtest.h>

#include <future>

#include "core/logs/flight/flight_log_file.h"
#include "core/logs/samples/sample_logs.h"
#include "core/unit/unit_log_store.h"
#include "sim_process.h"
#include "support/temp_dir.h"

namespace tavo::test {
namespace {

namespace fs = std::filesystem;
using Record = std::vector<std::uint8_t>;

std::vector<Record> TrendRecords(const fs::path& file) {
  const auto bytes = ReadBytes(file);
  std::vector<Record> out;
  for (std::size_t at = 2; at + TrendRecord::kSize <= bytes.size(); at += TrendRecord::kSize)
    out.emplace_back(bytes.begin() + at, bytes.begin() + at + TrendRecord::kSize);
  return out;
}

// One aircraft and one unit holding trend logs, downloaded once with an optional fault.
struct ErasingUnitDownload {
  explicit ErasingUnitDownload(int trendLogs) {
    fs::create_directories(unit);
    fs::create_directories(home);
    served = GenerateSampleLogs(5, {.data = 0, .xcd = 0, .fault = 0, .trend = trendLogs}).trend;
    EXPECT_TRUE(WriteWholeFile(unit / "trend.dn", EncodeLogFile(served)));
  }

  CliRun run(const std::string& fault) {
    std::vector<std::string> options = {"--logs", unit.string(), "--erase-files"};
    if (!fault.empty()) options.push_back("--fault=" + fault);
    SimProcess sim(options);
    return RunCli({"--home", home.string(), "download", "--fast", "--port", sim.device(), "--aircraft", "N900",
                   "--type", "trend"},
                  dir.path());
  }

  fs::path trendDir() const { return home / "AIR_CATA" / "N900" / "HUSK" / "trend"; }

  TempDir dir;
  fs::path unit = dir.path() / "unit";
  fs::path home = dir.path() / "home";
  std::vector<TrendRecord> served;
};

// The unit sends, for one trend log: counts (frames 1-3), its cumulative log, which it does
// not hold (4-5), the trend log (6-8), the erase (9-10: the unit erases on the ground's
// confirmation, then sends frame 10), the end of session (11).
TEST(LinkCliSafety, NoReplyAfterTheEraseLeavesTheLogsInTheAircraftCopy) {
  ErasingUnitDownload d(1);
  const CliRun run = d.run("no-reply@10");
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_TRUE(TrendRecords(d.unit / "trend.dn").empty()) << "the unit has erased its log";
  EXPECT_EQ(ReadBytes(d.trendDir() / "trend.dn"), EncodeLogFile(d.served));
  EXPECT_NE(run.err.find("the TAVO may or may not have erased them"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("Communication Successful"), std::string::npos) << run.err;
}

// The program directory on a small tmpfs (in a mount namespace of its own), at sizes from
// nothing to enough: a download that fills the disk names the reason, sends no erase, and
// leaves the previous copy and backup as they were; one that fits stores the logs whole, and
// the roomiest always fits.
TEST(LinkCliSafety, FullDiskNeverLosesALogNorReportsSuccess) {
  TempDir probe;
  if (RunProgram("/usr/bin/unshare", {"-m", "sh", "-c", "mount -t tmpfs -o size=4k tmpfs " + probe.path().string()},
                 probe.path())
          .status != 0)
    GTEST_SKIP() << "no tmpfs can be mounted here";
  const std::vector<int> sizesKb = {8, 12, 16, 20, 24, 28, 32, 40, 64};
  std::vector<std::unique_ptr<ErasingUnitDownload>> downloads;
  std::vector<std::future<CliRun>> runs;
  const auto old = GenerateSampleLogs(6, {.data = 0, .xcd = 0, .fault = 0, .trend = 2}).trend;
  const Bytes oldCopy = EncodeLogFile(old);
  const Bytes oldBackup = EncodeLogFile(std::vector<TrendRecord>(old.begin(), old.begin() + 1));
  for (const int kb : sizesKb) {
    auto& d = *downloads.emplace_back(std::make_unique<ErasingUnitDownload>(2));
    const fs::path seed = d.dir.path() / "seed", kept = d.dir.path() / "kept";
    fs::create_directories(seed / "AIR_CATA/N900/HUSK/trend");
    fs::create_directories(kept);
    EXPECT_TRUE(WriteWholeFile(seed / "AIR_CATA/N900/HUSK/trend/trend.dn", oldCopy));
    EXPECT_TRUE(WriteWholeFile(seed / "AIR_CATA/N900/HUSK/trend/trend.bak", oldBackup));
    runs.push_back(std::async(std::launch::async, [&d, kb, seed, kept] {
      SimProcess sim({"--logs", d.unit.string(), "--erase-files"});
      const std::string home = d.home.string();
      // Status 99: the previous files did not fit, which is the test's fault, not the program's.
      const std::string script = "mount -t tmpfs -o size=" + std::to_string(kb) + "k tmpfs " + home + " && cp -a " +
                                 seed.string() + "/. " + home + " || exit 99; { " + (BinDir() / "tavoground-cli").string() +
                                 " --home " + home + " download --fast --port " + sim.device() +
                                 " --aircraft N900 --type trend; status=$?; cp -a " + home + "/. " + kept.string() +
                                 "; exit $status; }";
      return RunProgram("/usr/bin/unshare", {"-m", "sh", "-c", script}, d.dir.path());
    }));
  }
  int filled = 0;
  std::vector<int> statuses;
  for (std::size_t i = 0; i < sizesKb.size(); ++i) {
    SCOPED_TRACE(std::to_string(sizesKb[i]) + " kB");
    const CliRun run = runs[i].get();
    ASSERT_NE(run.status, 99) << run.err;
    statuses.push_back(run.status);
    const auto& d = *downloads[i];
    const fs::path trend = d.dir.path() / "kept/AIR_CATA/N900/HUSK/trend";
    const bool erased = TrendRecords(d.unit / "trend.dn").empty();
    const bool stored = ReadBytes(trend / "trend.dn") == EncodeLogFile(d.served);
    if (run.err.find("No space left on device") != std::string::npos) ++filled;
    if (run.status == 0) {
      EXPECT_TRUE(stored && erased) << run.err;
    } else {
      EXPECT_EQ(run.err.find("Communication Successful"), std::string::npos) << run.err;
      EXPECT_FALSE(erased) << run.err;
      // Untouched, or the new copy stored whole with the old one as its backup.
      if (stored) {
        EXPECT_EQ(ReadBytes(trend / "trend.bak"), oldCopy);
      } else {
        EXPECT_EQ(ReadBytes(trend / "trend.dn"), oldCopy) << run.err;
        EXPECT_EQ(ReadBytes(trend / "trend.bak"), oldBackup) << run.err;
      }
    }
  }
  EXPECT_GT(filled, 0) << "no size filled the disk";
  EXPECT_EQ(statuses.back(), 0) << "the roomiest disk holds the download";
}

TEST(LinkCliSafety, LongAircraftNumberIsRefused) {
  TempDir dir;
  const CliRun run = RunCli({"--home", dir.path().string(), "download", "--port", "/dev/null", "--aircraft",
                             "N900ABCDE"},
                            dir.path());
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("longer than 8 characters"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(dir.path() / "AIR_CATA" / "N900ABCD"));
}

}  // namespace
}  // namespace tavo::test
