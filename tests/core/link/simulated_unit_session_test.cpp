// Whole sessions against the simulated unit on an in-process line.
#include <gtest/gtest.h>

#include "core/link/download_session.h"
#include "core/link/in_process_serial_port.h"
#include "core/link/upload_session.h"
#include "core/link/virtual_clock.h"
#include "core/unit/generated_unit_logs.h"
#include "core/unit/simulated_unit.h"
#include "core/link/link_result.h"
#include "link_fixture.h"
#include "support/text_lines.h"

namespace tavo::test {
namespace {

namespace fs = std::filesystem;

struct SimulatedFixture {
  explicit SimulatedFixture(UnitLogStore store, SimulatedUnitOptions options = {})
      : unit(std::move(store), options) {
    program.setProgramDirectory(dir.path());
    program.AircraftDir = dir.path() / "AIR_CATA" / "N900";
    for (const char* sub : {"Husk/Data", "HUSK/XCD", "HUSK/FAULT", "HUSK/TREND", "HUSK/CUM", "HUSK/SETUP"})
      fs::create_directories(program.AircraftDir / sub);
    port.open();
  }

  // The file the download writes for a type: count and records, or the one record.
  Bytes expectedFile(const UnitLogStore& store, int type) const {
    Bytes out;
    if (type < 4) out = {static_cast<std::uint8_t>(store.count(type)), 0};
    for (std::size_t i = 0; i < store.count(type); ++i)
      out.insert(out.end(), store.log(type, i).begin(), store.log(type, i).end());
    return out;
  }

  TempDir dir;
  ProgramState program;
  LinkState state;
  VirtualClock clock;
  SimulatedUnit unit;
  InProcessSerialPort port{unit};
  ScriptedDialogs dialogs;
  LinkSession session{state, port, clock, dialogs, program};
};

TEST(LinkSimulatedUnit, AllLogsArriveInTheAircraftDirectoryAndAreErased) {
  const UnitLogStore store = GenerateUnitLogs(7, {2, 3, 100, 1});
  SimulatedFixture f(store);
  const auto outcome = DownloadLogs(f.session, kAllLogs);
  ASSERT_EQ(outcome.result, 0);
  const char* copies[] = {"Husk/Data/data.dn", "HUSK/XCD/xcd.dn", "HUSK/FAULT/fault.dn",
                          "HUSK/TREND/trend.dn", "HUSK/CUM/cum.dn", "HUSK/SETUP/setup.dn"};
  for (int type = 0; type < 6; ++type)
    EXPECT_EQ(ReadBytes(f.program.AircraftDir / copies[type]), f.expectedFile(store, type)) << type;
  for (int type = 0; type < 4; ++type) EXPECT_EQ(f.unit.store().count(type), 0u) << type;
  EXPECT_EQ(f.dialogs.texts(), std::vector<std::string>{"Communication Successful"});
}

TEST(LinkSimulatedUnit, OneSpoiledFrameIsRecoveredByRetransmission) {
  SimulatedFixture clean(GenerateUnitLogs(3, {1, 0, 0, 0}));
  ASSERT_EQ(DownloadLogs(clean.session, '0').result, 0);
  for (auto kind : {UnitFaultKind::Checksum, UnitFaultKind::Short, UnitFaultKind::Retransmit,
                    UnitFaultKind::UnknownCode}) {
    const UnitLogStore store = GenerateUnitLogs(3, {1, 0, 0, 0});
    SimulatedFixture f(store, {.fault = UnitFault{kind, 5}});
    EXPECT_EQ(DownloadLogs(f.session, '0').result, 0) << static_cast<int>(kind);
    EXPECT_EQ(ReadBytes(f.program.AircraftDir / "Husk/Data/data.dn"), f.expectedFile(store, 0));
    // The fault did happen: the ground sent one frame more than on a clean line.
    EXPECT_EQ(f.unit.groundCodes().size(), clean.unit.groundCodes().size() + 1);
  }
}

TEST(LinkSimulatedUnit, NoReplyFailsTheSessionAndKeepsTheUnitsLogs) {
  const UnitLogStore store = GenerateUnitLogs(3, {1, 0, 0, 0});
  SimulatedFixture f(store, {.fault = UnitFault{UnitFaultKind::NoReply, 5}});
  EXPECT_EQ(DownloadLogs(f.session, '0').result, 6);
  EXPECT_EQ(f.unit.store().count(0), 1u);
  EXPECT_FALSE(fs::exists(f.program.AircraftDir / "Husk/Data/data.dn"));
}

TEST(LinkSimulatedUnit, UploadReachesTheUnit) {
  SimulatedFixture f(GenerateUnitLogs(1));
  Bytes log(346);
  for (std::size_t i = 0; i < log.size(); ++i) log[i] = static_cast<std::uint8_t>(i);
  fs::create_directories(f.program.AircraftDir / "HUSK/CUM");
  WriteBytes(f.program.AircraftDir / "HUSK/CUM/cum.up", log);
  f.state.TypeCode = '4';
  f.dialogs.answerNext(DialogAnswer::Ok);
  EXPECT_EQ(UploadLog(f.session).result, 0);
  ASSERT_TRUE(f.unit.receivedUpload(4).has_value());
  EXPECT_EQ(*f.unit.receivedUpload(4), log);
}

TEST(LinkSimulatedUnit, FastPaceFetchesTheSameBytesInLessTime) {
  const UnitLogStore store = GenerateUnitLogs(5, {1, 2, 1, 2});
  SimulatedFixture fixed(store);
  SimulatedFixture fast(store);
  fast.session.setPace(LinkPace::Fast);
  ASSERT_EQ(DownloadLogs(fixed.session, kAllLogs).result, 0);
  ASSERT_EQ(DownloadLogs(fast.session, kAllLogs).result, 0);
  for (const char* copy : {"Husk/Data/data.dn", "HUSK/XCD/xcd.dn", "HUSK/FAULT/fault.dn", "HUSK/TREND/trend.dn",
                           "HUSK/CUM/cum.dn", "HUSK/SETUP/setup.dn"})
    EXPECT_EQ(ReadBytes(fast.program.AircraftDir / copy), ReadBytes(fixed.program.AircraftDir / copy)) << copy;
  EXPECT_EQ(fast.unit.groundCodes(), fixed.unit.groundCodes());
  // The in-process unit answers at once: a fast receive never waits out the whole window.
  EXPECT_LT(fast.clock.nowMilliseconds() * 10, fixed.clock.nowMilliseconds());
  EXPECT_EQ(fast.session.pace(), LinkPace::Fast);
}

TEST(LinkSimulatedUnit, FastPaceFallsBackToFixedAfterAFailedReceiveAndCompletes) {
  const UnitLogStore store = GenerateUnitLogs(3, {0, 0, 0, 3});
  SimulatedFixture f(store, {.fault = UnitFault{UnitFaultKind::Checksum, 5}});
  f.session.setPace(LinkPace::Fast);
  ASSERT_EQ(DownloadLogs(f.session, '3').result, 0);
  EXPECT_EQ(ReadBytes(f.program.AircraftDir / "HUSK/TREND/trend.dn"), f.expectedFile(store, 3));
  EXPECT_EQ(f.session.pace(), LinkPace::Fixed);
  // The trace of the last exchange (end of session) still says why the pace is fixed.
  EXPECT_NE(ReadFileText(f.dir.path() / "gpsim.log").find(kFastPaceDroppedNote), std::string::npos);
}

// Presses Stop when the named gauge first moves past 0, that is after the first exchange of
// that type has ended.
class StopOnGauge : public ScriptedDialogs {
 public:
  StopOnGauge(LinkSession*& session, std::string gauge) : session_(session), gauge_(std::move(gauge)) {}
  void setProgress(std::string_view gauge, double percent) override {
    ScriptedDialogs::setProgress(gauge, percent);
    if (gauge == gauge_ && percent > 0 && session_) session_->requestStop();
  }

 private:
  LinkSession*& session_;
  std::string gauge_;
};

TEST(LinkSimulatedUnit, StopEndsTheSessionAfterTheExchangeInFlight) {
  const UnitLogStore store = GenerateUnitLogs(9, {1, 3, 0, 0});
  SimulatedFixture f(store);
  const Bytes oldCopy = {1, 0, 'o', 'l', 'd'};
  WriteBytes(f.program.AircraftDir / "HUSK/XCD/xcd.dn", oldCopy);
  LinkSession* running = nullptr;
  StopOnGauge dialogs(running, "xcd_gauge");
  LinkSession session{f.state, f.port, f.clock, dialogs, f.program};
  running = &session;

  EXPECT_EQ(DownloadLogs(session, kAllLogs).result, linkresult::kStopped);
  // The data logs had finished: copied and erased. The exceedance logs were being received:
  // the copy is untouched, no backup is made and the unit keeps all three.
  EXPECT_EQ(ReadBytes(f.program.AircraftDir / "Husk/Data/data.dn"), f.expectedFile(store, 0));
  EXPECT_EQ(f.unit.store().count(0), 0u);
  EXPECT_EQ(ReadBytes(f.program.AircraftDir / "HUSK/XCD/xcd.dn"), oldCopy);
  EXPECT_FALSE(fs::exists(f.program.AircraftDir / "HUSK/XCD/xcd.bak"));
  EXPECT_EQ(f.unit.store().count(1), 3u);
  // One exceedance log was asked for, nothing after it: no erase, no end of session.
  const auto& codes = f.unit.groundCodes();
  EXPECT_EQ(std::count(codes.begin(), codes.end(), msg::kEndOfSession), 0);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), msg::kEraseRequest), 1);
  EXPECT_EQ(dialogs.texts().back(), LinkResultMessage(linkresult::kStopped));
}

}  // namespace
}  // namespace tavo::test
