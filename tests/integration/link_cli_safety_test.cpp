// The command-line download against tavo-sim over a pseudo-terminal, with a unit that really
// erases (its log files are emptied by the erase): no fault on the line may leave a log that
// the unit erased anywhere but on disk on the ground.
#include <gtest/gtest.h>

#include <future>
#include <set>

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
  const auto bytes = FileBytes(file);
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
    return RunCli({"--home", home.string(), "download", "--port", sim.device(), "--aircraft", "N900", "--type",
                   "trend"},
                  dir.path());
  }

  fs::path trendDir() const { return home / "AIR_CATA" / "N900" / "HUSK" / "trend"; }

  // The served logs the unit no longer holds and that are in no file on the ground (the
  // aircraft's trend directory, or a raw or recovered file in the program directory).
  std::vector<Record> lost() const {
    const auto held = TrendRecords(unit / "trend.dn");
    std::set<Record> stored;
    for (const fs::path& d : {trendDir(), home})
      if (fs::is_directory(d))
        for (const auto& entry : fs::directory_iterator(d))
          if (entry.path().filename().string().rfind("trend", 0) == 0)
            for (auto& r : TrendRecords(entry.path())) stored.insert(r);
    std::vector<Record> out;
    for (const auto& log : served) {
      const Record bytes = log.encode();
      if (std::find(held.begin(), held.end(), bytes) == held.end() && !stored.count(bytes)) out.push_back(bytes);
    }
    return out;
  }

  TempDir dir;
  fs::path unit = dir.path() / "unit";
  fs::path home = dir.path() / "home";
  std::vector<TrendRecord> served;
};

// The unit sends, for one trend log: counts (frames 1-3), the log (4-6), the erase (7-8:
// the unit erases on the ground's confirmation, then sends frame 8), the end of session (9).
TEST(LinkCliSafety, NoReplyAfterTheEraseLeavesTheLogsInTheAircraftCopy) {
  ErasingUnitDownload d(1);
  const CliRun run = d.run("no-reply@8");
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_TRUE(TrendRecords(d.unit / "trend.dn").empty()) << "the unit has erased its log";
  EXPECT_EQ(FileBytes(d.trendDir() / "trend.dn"), EncodeLogFile(d.served));
  EXPECT_NE(run.err.find("the unit may or may not have erased them"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("Communication Successful"), std::string::npos) << run.err;
}

// Each fault on each frame the unit sends in a short session, the runs of one kind side by
// side: never a log erased and not stored, never success after a failure.
TEST(LinkCliSafety, NoFaultOnAnyFrameLosesALog) {
  for (const char* kind : {"no-reply", "halfway", "checksum", "retransmit"}) {
    std::vector<std::unique_ptr<ErasingUnitDownload>> downloads;
    std::vector<std::future<CliRun>> runs;
    for (int frame = 1; frame <= 9; ++frame) {
      downloads.push_back(std::make_unique<ErasingUnitDownload>(1));
      runs.push_back(std::async(std::launch::async, [&d = *downloads.back(), fault = std::string(kind) + "@" +
                                                                                        std::to_string(frame)] {
        return d.run(fault);
      }));
    }
    for (int frame = 1; frame <= 9; ++frame) {
      SCOPED_TRACE(std::string(kind) + "@" + std::to_string(frame));
      const CliRun run = runs[frame - 1].get();
      const auto& d = *downloads[frame - 1];
      EXPECT_TRUE(d.lost().empty()) << run.err;
      if (run.status != 0) {
        EXPECT_EQ(run.err.find("Communication Successful"), std::string::npos) << run.err;
      }
      // A stored copy is whole.
      if (fs::exists(d.trendDir() / "trend.dn")) {
        EXPECT_EQ(FileBytes(d.trendDir() / "trend.dn"), EncodeLogFile(d.served));
      }
    }
  }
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
