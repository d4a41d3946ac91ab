// Whose logs, over a pseudo-terminal at the fast pace: tavo-sim speaking for one aircraft, and
// the command line refusing to store, erase or send across aircraft unless told to.
#include <gtest/gtest.h>

#include "core/link/link_session.h"
#include "core/logs/samples/sample_aircraft.h"
#include "sim_process.h"
#include "support/temp_dir.h"
#include "support/text_lines.h"

namespace tavo::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kUnitFiles[] = {"data.dn", "xcd.dn", "fault.dn", "trend.dn", "cum.dn", "setup.dn"};

struct LinkCliAircraft : ::testing::Test {
  fs::path aircraft() const { return home / "AIR_CATA" / "N900"; }

  // The unit's logs as files of aircraft `number`, served with --logs --erase-files, so what
  // the unit still holds can be read back.
  fs::path writeUnitLogs(const std::string& number) {
    SampleLogs sample = GenerateSampleLogs(33, {.data = 1, .xcd = 2, .fault = 1, .trend = 2});
    SetSampleAircraft(sample, number);
    EXPECT_TRUE(WriteSampleLogFiles(sample, unit));
    return unit;
  }
  std::vector<Bytes> unitFiles() const {
    std::vector<Bytes> out;
    for (const char* name : kUnitFiles) out.push_back(ReadBytes(unit / name));
    return out;
  }
  // Every file below the aircraft directory with its bytes.
  std::vector<std::pair<fs::path, Bytes>> aircraftFiles() const {
    std::vector<std::pair<fs::path, Bytes>> out;
    if (!fs::exists(aircraft())) return out;
    for (const auto& entry : fs::recursive_directory_iterator(aircraft()))
      if (entry.is_regular_file()) out.emplace_back(entry.path(), ReadBytes(entry.path()));
    std::sort(out.begin(), out.end());
    return out;
  }
  CliRun download(const std::string& device, std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"--home", home.string(), "download", "--fast", "--port", device, "--aircraft",
                                     "N900"};
    args.insert(args.end(), more.begin(), more.end());
    return RunCli(args, dir.path());
  }

  TempDir dir;
  fs::path home = [this] {
    fs::create_directories(dir.path() / "home");
    return dir.path() / "home";
  }();
  fs::path unit = [this] {
    fs::create_directories(dir.path() / "unit");
    return dir.path() / "unit";
  }();
};

TEST_F(LinkCliAircraft, TheUnitOfTheChosenAircraftIsDownloadedWithoutAQuestion) {
  SimProcess sim({"--aircraft-number", "n900", "--counts", "1,2,1,1"});
  const CliRun run = download(sim.device());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err.find("another aircraft"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("The logs in the unit"), std::string::npos) << run.err;
  EXPECT_TRUE(fs::exists(aircraft() / "HUSK/xcd/xcd.dn"));
}

// Without --accept-other-aircraft: status 6 and the question on stderr, the unit holds every
// log and the aircraft directory is as it was. With it: stored and erased as usual.
TEST_F(LinkCliAircraft, AnotherAircraftsLogsNeedTheOption) {
  writeUnitLogs("N545MD");
  const std::vector<Bytes> served = unitFiles();
  // The chosen aircraft holds logs of its own from an earlier download.
  ASSERT_TRUE(WriteSampleLogsToAircraft(GenerateSampleLogs(9, {.data = 1, .xcd = 1, .fault = 1, .trend = 1}), aircraft()));
  const auto before = aircraftFiles();
  {
    SimProcess sim({"--logs", unit.string(), "--erase-files"});
    const CliRun run = download(sim.device());
    EXPECT_EQ(run.status, 6) << run.err;
    EXPECT_NE(run.err.find("The logs in the unit are of aircraft N545MD. / The aircraft chosen is N900. / Store "
                           "them in N900?"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("Nothing was stored or erased"), std::string::npos) << run.err;
    EXPECT_EQ(unitFiles(), served);
    EXPECT_EQ(aircraftFiles(), before);
  }
  SimProcess sim({"--logs", unit.string(), "--erase-files"});
  const CliRun run = download(sim.device(), {"--accept-other-aircraft"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadBytes(aircraft() / "HUSK/xcd/xcd.dn"), served[1]);
  EXPECT_EQ(ReadBytes(aircraft() / "HUSK/cum/cum.dn"), served[4]);
  EXPECT_EQ(ReadBytes(unit / "xcd.dn"), (Bytes{0, 0})) << "erased in the unit";
  EXPECT_NE(ReadFileText(home / kTraceFileName).find("the user answered OK"), std::string::npos);
}

// An upload goes to a unit of another aircraft, or as a new log, only with the option; else
// nothing is sent and the unit keeps its log.
TEST_F(LinkCliAircraft, UploadToAnotherAircraftsUnitNeedsTheOption) {
  struct Case {
    const char* unitAircraft;
    const char* fileAircraft;  // "XXXXXXXX": a new log
    bool accept;
    int status;
  };
  const Case cases[] = {
      {"N900", "N900", false, 0},
      {"N545MD", "N900", false, 6},
      {"N900", "XXXXXXXX", false, 6},
      {"N545MD", "N900", true, 0},
  };
  const std::vector<std::string> login = {"--user", "OPERATOR", "--password", "MARIGOLD"};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.unitAircraft) + " " + c.fileAircraft + (c.accept ? " accepted" : ""));
    const fs::path store = dir.path() / "unit-store";
    fs::remove_all(store);
    fs::remove_all(aircraft());
    SampleLogs sample = GenerateSampleLogs(4, {.data = 0, .xcd = 0, .fault = 0, .trend = 0});
    SetSampleAircraft(sample, c.fileAircraft);
    fs::create_directories(aircraft() / "HUSK/CUM");
    WriteBytes(aircraft() / "HUSK/CUM/cum.up", sample.cumulative.encode());
    SimProcess sim({"--aircraft-number", c.unitAircraft, "--store", store.string()});
    std::vector<std::string> args = {"--home", home.string(), "upload", "--fast", "--port", sim.device(),
                                     "--aircraft", "N900", "--log", "cum"};
    args.insert(args.end(), login.begin(), login.end());
    if (c.accept) args.push_back("--accept-other-aircraft");
    const CliRun run = RunCli(args, dir.path());
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(fs::exists(store / "cum.up"), c.status == 0) << run.err;
    if (c.status == 6) {
      EXPECT_NE(run.err.find("Nothing was sent: the TAVO keeps its log."), std::string::npos) << run.err;
    }
  }
}

}  // namespace
}  // namespace tavo::test
