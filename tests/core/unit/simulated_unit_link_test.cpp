// The simulated unit against the ground's real link sessions, over an in-process line on a
// virtual clock: whole downloads and uploads, every fault the unit can put on the line, at
// every frame of a session with a unit that really erases, and Stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>

#include "core/link/download_session.h"
#include "core/link/frame.h"
#include "core/link/in_process_serial_port.h"
#include "core/link/link_result.h"
#include "core/link/link_session.h"
#include "core/link/link_trace.h"
#include "core/link/upload_session.h"
#include "core/link/virtual_clock.h"
#include "core/unit/generated_unit_logs.h"
#include "core/unit/simulated_unit.h"
#include "support/file_bytes.h"
#include "support/kill_harness.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace tavo::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCopies[] = {"Husk/Data/data.dn", "HUSK/XCD/xcd.dn",   "HUSK/FAULT/fault.dn",
                                   "HUSK/TREND/trend.dn", "HUSK/CUM/cum.dn", "HUSK/SETUP/setup.dn"};
const std::vector<std::string> kSuccessOnly = {"Communication Successful"};

// What the aircraft's copy of a type must hold after downloading `store`: for flight logs the
// 16-bit count, then the logs oldest first.
Bytes ExpectedFile(const UnitLogStore& store, int type) {
  Bytes bytes;
  if (type < 4) {
    const auto n = static_cast<std::uint16_t>(store.count(type));
    bytes = {static_cast<std::uint8_t>(n & 0xFF), static_cast<std::uint8_t>(n >> 8)};
  }
  for (std::size_t i = 0; i < store.count(type); ++i)
    bytes.insert(bytes.end(), store.log(type, i).begin(), store.log(type, i).end());
  return bytes;
}

// The line between the ground and the unit; it can spoil one frame the ground writes (the
// `spoiledGroundFrame`th, 1-based) by flipping its last byte, as noise on the wire would. Each
// frame the ground writes is a kill point (see kill_harness.h).
class NoisyLine : public UnitEndpoint {
 public:
  explicit NoisyLine(SimulatedUnit& unit) : unit_(unit) {}
  void receive(std::span<const std::uint8_t> fromGround) override {
    KillPoint();  // a frame boundary: the unit has answered, the ground is about to send
    if (++groundFrames_ != spoiledGroundFrame || fromGround.empty()) return unit_.receive(fromGround);
    Bytes spoiled(fromGround.begin(), fromGround.end());
    spoiled.back() ^= 0x5A;
    unit_.receive(spoiled);
  }
  std::vector<std::uint8_t> transmit() override { return unit_.transmit(); }

  int spoiledGroundFrame = 0;

 private:
  SimulatedUnit& unit_;
  int groundFrames_ = 0;
};

struct UnitLink {
  explicit UnitLink(UnitLogStore logs, SimulatedUnitOptions options = {})
      : served(logs), unit(std::move(logs), options) {
    program.setProgramDirectory(dir.path());
    program.AircraftDir = dir.path() / "AIR_CATA" / "N900";
    for (const char* copy : kCopies) fs::create_directories((program.AircraftDir / copy).parent_path());
    port.open();
  }
  explicit UnitLink(UnitLogStore logs, std::string_view fault) : UnitLink(std::move(logs), Options(fault)) {}

  static SimulatedUnitOptions Options(std::string_view fault) {
    SimulatedUnitOptions options;
    options.fault = ParseUnitFault(fault);
    EXPECT_TRUE(options.fault) << fault;
    return options;
  }
  fs::path copyPath(int type) const { return program.AircraftDir / kCopies[type]; }
  Bytes copy(int type) const { return ReadBytes(copyPath(type)); }

  TempDir dir;
  ProgramState program;
  LinkState state;
  VirtualClock clock;
  UnitLogStore served;
  SimulatedUnit unit;
  NoisyLine line{unit};
  InProcessSerialPort port{line};
  ScriptedDialogs dialogs;
  LinkSession session{state, port, clock, dialogs, program};
};

TEST(SimulatedUnitLink, WholeDownloadOfEveryTypeLandsByteForByteAndEmptiesTheUnit) {
  UnitLink link(GenerateUnitLogs(11, {2, 3, 1, 4}));
  const auto outcome = DownloadLogs(link.session, kAllLogs);
  EXPECT_EQ(outcome.result, 0);
  for (int type = 0; type < kUnitLogTypes; ++type) {
    EXPECT_EQ(link.copy(type), ExpectedFile(link.served, type)) << type;
    // Flight logs were erased after their download; cumulative and setup stay.
    EXPECT_EQ(link.unit.store().count(type), type < 4 ? 0u : 1u) << type;
  }
  EXPECT_EQ(link.dialogs.texts(), kSuccessOnly);
  EXPECT_EQ(link.unit.groundCodes().back(), msg::kEndOfSession);
}

TEST(SimulatedUnitLink, FullStoreIsFetchedByCapacityWithNarrowFrames) {
  UnitLink link(GenerateUnitLogs(3, {0, 0, 0, 100}), {.dataBytesPerFrame = 10, .fault = {}});
  EXPECT_EQ(DownloadLogs(link.session, logtype::kTrend).result, 0);
  EXPECT_EQ(link.copy(3), ExpectedFile(link.served, 3));
  EXPECT_EQ(link.unit.store().count(3), 0u);
}

// Faults a retransmission mends, on the first data frame of the first trend log (9: after the
// count query's acknowledgement, counts and end-of-data, the unit's cumulative log in four
// frames, and the log request's acknowledgement), on the acknowledgement before it, and on the
// counts.
TEST(SimulatedUnitLink, FaultsThatARetransmissionMendsLeaveTheDownloadWhole) {
  UnitLink clean(GenerateUnitLogs(5, {0, 0, 0, 2}));
  ASSERT_EQ(DownloadLogs(clean.session, logtype::kTrend).result, 0);
  for (const char* fault : {"short@9", "halfway@9", "checksum@9", "start@9", "sender@9", "unknown-code@9",
                            "length@9", "param@9", "retransmit@9", "checksum@8", "length@2"}) {
    SCOPED_TRACE(fault);
    UnitLink link(GenerateUnitLogs(5, {0, 0, 0, 2}), fault);
    EXPECT_EQ(DownloadLogs(link.session, logtype::kTrend).result, 0);
    EXPECT_EQ(link.copy(3), ExpectedFile(link.served, 3));
    EXPECT_EQ(link.unit.store().count(3), 0u);
    EXPECT_EQ(link.dialogs.texts(), kSuccessOnly);
    // The fault did happen: the unit sent one frame more than on a clean line.
    EXPECT_EQ(link.unit.framesSent(), clean.unit.framesSent() + 1);
  }
}

TEST(SimulatedUnitLink, MissingReplyFailsTheSessionAndLeavesTheAircraftCopyAndTheUnitsLogs) {
  UnitLink link(GenerateUnitLogs(5, {0, 0, 0, 2}), "no-reply@9");
  WriteBytes(link.copyPath(3), {'p', 'r', 'e', 'v'});
  EXPECT_EQ(DownloadLogs(link.session, logtype::kTrend).result, linkresult::kCommunicationFailure);
  EXPECT_EQ(link.copy(3), (Bytes{'p', 'r', 'e', 'v'}));
  EXPECT_FALSE(fs::exists(link.copyPath(3).parent_path() / "trend.bak"));
  EXPECT_EQ(link.unit.store().count(3), 2u);
  EXPECT_EQ(link.dialogs.texts(), std::vector<std::string>{"ERR - Communication Failure\nSerial port: in-process\n"
                                                           "Trend Logs: 0 of 2 received, not stored, kept in the TAVO"});
}

// Each fault on each frame the unit sends in a session of one trend log, against a unit that
// erases: a fault a retransmission mends leaves a whole, successful download; one it cannot
// mend fails the session; and no log the unit erased is missing from the ground.
TEST(SimulatedUnitLink, NoFaultOnAnyFrameLosesALog) {
  const UnitLogStore logs = GenerateUnitLogs(5, {0, 0, 0, 1});
  UnitLink clean(logs);
  ASSERT_EQ(DownloadLogs(clean.session, logtype::kTrend).result, 0);
  const int frames = clean.unit.framesSent();
  ASSERT_GE(frames, 9);  // counts, the log, the erase and the end of session
  struct Kind {
    const char* name;
    bool mended;
  };
  for (const Kind kind : {Kind{"checksum", true}, Kind{"short", true}, Kind{"retransmit", true},
                          Kind{"halfway", true}, Kind{"no-reply", false}}) {
    for (int frame = 1; frame <= frames; ++frame) {
      const std::string fault = std::string(kind.name) + "@" + std::to_string(frame);
      SCOPED_TRACE(fault);
      UnitLink link(logs, fault);
      const auto outcome = DownloadLogs(link.session, logtype::kTrend);
      const bool erased = link.unit.store().count(3) == 0;
      const bool stored = link.copy(3) == ExpectedFile(logs, 3);
      EXPECT_TRUE(stored || !erased) << "an erased log is not on the ground";
      if (fs::exists(link.copyPath(3))) {
        EXPECT_TRUE(stored) << "a torn copy";
      }
      if (kind.mended) {
        EXPECT_EQ(outcome.result, 0);
        EXPECT_TRUE(stored && erased);
        EXPECT_EQ(link.dialogs.texts(), kSuccessOnly);
      } else {
        EXPECT_EQ(outcome.result, linkresult::kCommunicationFailure);
        EXPECT_EQ(link.dialogs.texts().back().rfind("ERR - Communication Failure\nSerial port: in-process", 0), 0u);
      }
    }
  }
}

// The records of the flight log files of a type in `dir` (copy, backup, recovered files; or
// the raw file in the program directory), each file's count first.
std::vector<Bytes> LogsIn(const fs::path& dir, const std::string& stem, int type) {
  std::vector<Bytes> logs;
  if (!fs::is_directory(dir)) return logs;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (!entry.path().filename().string().starts_with(stem)) continue;
    const Bytes bytes = ReadBytes(entry.path());
    const std::size_t size = UnitRecordSize(type);
    for (std::size_t at = 2; at + size <= bytes.size(); at += size)
      logs.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                        bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
  }
  return logs;
}

// A download of trend logs from a unit that erases, killed at each frame on the line and each
// step of the file layer in turn. After the kill every log the unit erased is on disk on the
// ground and the aircraft copy is not torn; the next download from the unit as the kill left
// it then puts every log into the aircraft's directory and leaves no raw file behind.
TEST(SimulatedUnitLink, AKillAtAnyFrameOrFileStepLosesNoLog) {
  constexpr int kTrend = 3;
  const UnitLogStore logs = GenerateUnitLogs(8, {0, 0, 0, 2});
  const fs::path trendDir = "HUSK/TREND";
  const KilledRun uncut = RunKilledAt(0, [&] {
    UnitLink link(logs);
    DownloadLogs(link.session, logtype::kTrend);
  });
  ASSERT_FALSE(uncut.killed);
  ASSERT_GT(uncut.pointsReached, 10);
  int erasedBeforeTheKill = 0;
  for (int at = 1; at <= uncut.pointsReached; ++at) {
    SCOPED_TRACE("killed at point " + std::to_string(at));
    UnitLink link(logs);
    const fs::path erasedMark = link.dir.path() / "erased-by-the-unit";
    link.unit.onErase([&](int) { std::ofstream(erasedMark) << "erased"; });
    ASSERT_TRUE(RunKilledAt(at, [&] { DownloadLogs(link.session, logtype::kTrend); }).killed);

    const bool erased = fs::exists(erasedMark);
    std::vector<Bytes> onGround = LogsIn(link.program.AircraftDir / trendDir, "trend", kTrend);
    for (auto& log : LogsIn(link.dir.path(), "trend", kTrend)) onGround.push_back(std::move(log));
    for (std::size_t i = 0; erased && i < logs.count(kTrend); ++i) {
      ++erasedBeforeTheKill;
      EXPECT_NE(std::find(onGround.begin(), onGround.end(), logs.log(kTrend, i)), onGround.end())
          << "log " << i << " erased and not on the ground";
    }
    const Bytes copy = link.copy(kTrend);
    EXPECT_TRUE(copy.empty() || copy == ExpectedFile(logs, kTrend)) << "a torn copy";

    UnitLogStore left;  // the unit as the kill left it
    if (!erased)
      for (std::size_t i = 0; i < logs.count(kTrend); ++i) left.add(kTrend, logs.log(kTrend, i));
    SimulatedUnit unit(left);
    InProcessSerialPort port{unit};
    port.open();
    LinkState state;
    VirtualClock clock;
    ScriptedDialogs dialogs;
    LinkSession session{state, port, clock, dialogs, link.program};
    EXPECT_EQ(DownloadLogs(session, logtype::kTrend).result, 0);
    const auto kept = LogsIn(link.program.AircraftDir / trendDir, "trend", kTrend);
    for (std::size_t i = 0; i < logs.count(kTrend); ++i)
      EXPECT_NE(std::find(kept.begin(), kept.end(), logs.log(kTrend, i)), kept.end())
          << "log " << i << " not in the aircraft";
    EXPECT_FALSE(fs::exists(link.program.TrendDownloadPath)) << "a raw file left";
  }
  EXPECT_GT(erasedBeforeTheKill, 0) << "no kill came after an erase";
}

TEST(SimulatedUnitLink, UploadArrivesWhole) {
  struct Case {
    std::uint8_t type;
    const char* file;
    std::size_t size;
  };
  for (const Case c :
       {Case{logtype::kCumulative, "HUSK/CUM/cum.up", 346}, Case{logtype::kSetup, "HUSK/SETUP/setup.up", 630}}) {
    SCOPED_TRACE(c.file);
    UnitLink link(UnitLogStore{});
    Bytes log(c.size);
    for (std::size_t i = 0; i < log.size(); ++i) log[i] = static_cast<std::uint8_t>(i * 13);
    WriteBytes(link.program.AircraftDir / c.file, log);
    link.state.TypeCode = c.type;
    link.dialogs.answerNext(DialogAnswer::Ok);
    const auto outcome = UploadLog(link.session);
    EXPECT_EQ(outcome.status, UploadStatus::Ran);
    EXPECT_EQ(outcome.result, 0);
    ASSERT_TRUE(link.unit.receivedUpload(c.type - '0').has_value());
    EXPECT_EQ(*link.unit.receivedUpload(c.type - '0'), log);
  }
}

// Noise on the line during an upload: a frame of the ground's spoiled on the wire (the unit
// asks for it again), or the unit asking again for a frame it did take. Every frame of the
// exchange is hit in turn; the unit keeps exactly the file, once.
TEST(SimulatedUnitLink, LineFaultsDuringAnUploadLeaveTheUnitExactlyTheFile) {
  Bytes setup(630);
  for (std::size_t i = 0; i < setup.size(); ++i) setup[i] = static_cast<std::uint8_t>(i * 7 + 1);
  const auto upload = [&](UnitLink& link) {
    WriteBytes(link.program.AircraftDir / "HUSK/SETUP/setup.up", setup);
    link.state.TypeCode = logtype::kSetup;
    link.dialogs.answerNext(DialogAnswer::Ok);
    int uploads = 0;
    link.unit.onUpload([&](int, const Bytes&) { ++uploads; });
    const auto outcome = UploadLog(link.session);
    EXPECT_EQ(outcome.result, 0);
    ASSERT_TRUE(link.unit.receivedUpload(5).has_value());
    EXPECT_EQ(*link.unit.receivedUpload(5), setup);
    EXPECT_EQ(uploads, 1);
  };
  UnitLink clean(UnitLogStore{});
  upload(clean);
  const int groundFrames = static_cast<int>(clean.unit.groundCodes().size());
  const int unitFrames = clean.unit.framesSent();
  ASSERT_GE(groundFrames, 4);  // the request, three data frames of 255 bytes, the end
  for (int frame = 1; frame <= groundFrames; ++frame) {
    SCOPED_TRACE("ground frame " + std::to_string(frame) + " spoiled");
    UnitLink link(UnitLogStore{});
    link.line.spoiledGroundFrame = frame;
    upload(link);
    EXPECT_EQ(std::count(link.unit.groundCodes().begin(), link.unit.groundCodes().end(), 0), 1);
  }
  for (int frame = 1; frame <= unitFrames; ++frame) {
    const std::string fault = "retransmit@" + std::to_string(frame);
    SCOPED_TRACE(fault);
    UnitLink link(UnitLogStore{}, fault);
    upload(link);
    EXPECT_EQ(link.unit.framesSent(), unitFrames + 1);
  }
}

TEST(SimulatedUnitLink, FastPaceFetchesTheSameBytesInLessTime) {
  const UnitLogStore store = GenerateUnitLogs(5, {1, 2, 1, 2});
  UnitLink fixed(store);
  UnitLink fast(store);
  fast.session.setPace(LinkPace::Fast);
  ASSERT_EQ(DownloadLogs(fixed.session, kAllLogs).result, 0);
  ASSERT_EQ(DownloadLogs(fast.session, kAllLogs).result, 0);
  for (int type = 0; type < kUnitLogTypes; ++type) EXPECT_EQ(fast.copy(type), fixed.copy(type)) << type;
  EXPECT_EQ(fast.unit.groundCodes(), fixed.unit.groundCodes());
  // The in-process unit answers at once: a fast receive never waits out the whole window.
  EXPECT_LT(fast.clock.nowMilliseconds() * 10, fixed.clock.nowMilliseconds());
  EXPECT_EQ(fast.session.pace(), LinkPace::Fast);
}

TEST(SimulatedUnitLink, FastPaceFallsBackToFixedAfterAFailedReceiveAndCompletes) {
  UnitLink link(GenerateUnitLogs(3, {0, 0, 0, 3}), "checksum@9");
  link.session.setPace(LinkPace::Fast);
  ASSERT_EQ(DownloadLogs(link.session, logtype::kTrend).result, 0);
  EXPECT_EQ(link.copy(3), ExpectedFile(link.served, 3));
  EXPECT_EQ(link.session.pace(), LinkPace::Fixed);
  // The trace of the last exchange (end of session) still says why the pace is fixed.
  EXPECT_NE(ReadFileText(link.dir.path() / kTraceFileName).find(kFastPaceDroppedNote), std::string::npos);
}

// The user presses Stop `delayMs` after the named gauge first reaches `percent`: the clock's
// waits are where the screen handles the click.
class StopAfterGauge : public ScriptedDialogs, public VirtualClock {
 public:
  StopAfterGauge(std::string gauge, double percent, std::int64_t delayMs)
      : gauge_(std::move(gauge)), percent_(percent), delayMs_(delayMs) {}
  void setProgress(std::string_view gauge, double percent) override {
    ScriptedDialogs::setProgress(gauge, percent);
    if (gauge == gauge_ && percent >= percent_ && !armedAt_) armedAt_ = nowMilliseconds();
  }
  void waitMilliseconds(std::int32_t ms) override {
    VirtualClock::waitMilliseconds(ms);
    if (session && armedAt_ && !stoppedAt && nowMilliseconds() >= *armedAt_ + delayMs_) {
      stoppedAt = nowMilliseconds();
      session->requestStop();
    }
  }
  LinkSession* session = nullptr;
  std::optional<std::int64_t> stoppedAt;

 private:
  std::string gauge_;
  double percent_;
  std::int64_t delayMs_;
  std::optional<std::int64_t> armedAt_;
};

TEST(SimulatedUnitLink, StopInTheMiddleOfALogEndsTheSessionAtOnceAndLeavesTheTypeToTheUnit) {
  UnitLink link(GenerateUnitLogs(9, {1, 3, 0, 0}));
  const Bytes oldCopy = {1, 0, 'o', 'l', 'd'};
  WriteBytes(link.copyPath(1), oldCopy);
  // 800 ms after the first exceedance log: in the receive wait for the second one's data.
  StopAfterGauge user("xcd_gauge", 1, 800);
  LinkSession session{link.state, link.port, user, user, link.program};
  user.session = &session;

  EXPECT_EQ(DownloadLogs(session, kAllLogs).result, linkresult::kStopped);
  ASSERT_TRUE(user.stoppedAt);
  EXPECT_LE(user.nowMilliseconds() - *user.stoppedAt, kStopPollMs);
  // The data logs had finished: copied and erased. The exceedance logs were being received:
  // the copy is untouched, no backup is made, the unit keeps all three, and what had arrived
  // is gone (neither left as the raw file nor kept as a recovered one).
  EXPECT_EQ(link.copy(0), ExpectedFile(link.served, 0));
  EXPECT_EQ(link.unit.store().count(0), 0u);
  EXPECT_EQ(link.copy(1), oldCopy);
  EXPECT_FALSE(fs::exists(link.copyPath(1).parent_path() / "xcd.bak"));
  EXPECT_EQ(link.unit.store().count(1), 3u);
  EXPECT_FALSE(fs::exists(link.program.ExceedanceDownloadPath));
  for (const auto& entry : fs::recursive_directory_iterator(link.dir.path()))
    EXPECT_EQ(entry.path().filename().string().find("recovered"), std::string::npos) << entry.path();
  // The gauge shows the one log received whole.
  EXPECT_EQ(user.progress.back(), (std::pair<std::string, double>{"xcd_gauge", 100.0 / 3}));
  // Nothing went on the line after the second exceedance request's start of transfer.
  const auto& codes = link.unit.groundCodes();
  EXPECT_EQ(std::vector<std::uint8_t>(codes.end() - 2, codes.end()),
            (std::vector<std::uint8_t>{msg::kDownloadRequest, msg::kStartTransfer}));
  // One account, and no failure in it.
  EXPECT_EQ(user.texts(), std::vector<std::string>{"Download stopped by the user.\n"
                                                   "Data Logs: 1 stored in the aircraft, erased in the TAVO\n"
                                                   "Exceedance Logs: 1 of 3 received, not stored, kept in the TAVO\n"
                                                   "Fault Logs: not downloaded\n"
                                                   "Trend Logs: not downloaded\n"
                                                   "Cumulative Log: not downloaded\n"
                                                   "Setup Log: not downloaded"});

  // The unit, left in the middle of a log, serves the next session on the same line all three;
  // its answer to the abandoned exchange, still on the line, is not taken for a new answer (no
  // retransmission is asked for).
  const auto before = static_cast<std::ptrdiff_t>(codes.size());
  EXPECT_EQ(DownloadLogs(link.session, '1').result, 0);
  EXPECT_EQ(std::count(codes.begin() + before, codes.end(), msg::kRetransmit), 0);
  EXPECT_EQ(link.copy(1), ExpectedFile(link.served, 1));
  EXPECT_EQ(ReadBytes(link.copyPath(1).parent_path() / "xcd.bak"), oldCopy);
}

// A stop while a type's erase request is on the line: the erase runs to its end, so the type
// is stored and erased; nothing more is asked for.
TEST(SimulatedUnitLink, StopDuringAnEraseFinishesIt) {
  UnitLink link(GenerateUnitLogs(4, {0, 0, 0, 2}));
  // Both trend logs are in; 300 ms later the erase request waits for its answer.
  StopAfterGauge user("trend_gauge", 100, 300);
  LinkSession session{link.state, link.port, user, user, link.program};
  user.session = &session;
  EXPECT_EQ(DownloadLogs(session, kAllLogs).result, linkresult::kStopped);
  EXPECT_EQ(link.copy(3), ExpectedFile(link.served, 3));
  EXPECT_EQ(link.unit.store().count(3), 0u);
  EXPECT_EQ(link.unit.groundCodes().back(), msg::kEraseConfirm);
  EXPECT_FALSE(fs::exists(link.program.CumulativeDownloadPath));
  EXPECT_EQ(user.texts().back(), "Download stopped by the user.\n"
                                 "Trend Logs: 2 stored in the aircraft, erased in the TAVO\n"
                                 "Cumulative Log: not downloaded\n"
                                 "Setup Log: not downloaded");
}

}  // namespace
}  // namespace tavo::test
