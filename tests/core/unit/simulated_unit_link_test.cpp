// The simulated unit against the ground's real link sessions, over an in-process line on
// a virtual clock.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/link/download_session.h"
#include "core/link/frame.h"
#include "core/link/in_process_serial_port.h"
#include "core/link/link_session.h"
#include "core/link/upload_session.h"
#include "core/link/virtual_clock.h"
#include "core/unit/generated_unit_logs.h"
#include "core/unit/simulated_unit.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace tavo {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes ReadAllBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// What the aircraft's copy of a type must hold after downloading `store`.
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

constexpr const char* kCopies[] = {"Husk/Data/data.dn", "HUSK/XCD/xcd.dn",   "HUSK/FAULT/fault.dn",
                                   "HUSK/TREND/trend.dn", "HUSK/CUM/cum.dn", "HUSK/SETUP/setup.dn"};

struct UnitLink {
  explicit UnitLink(UnitLogStore logs, SimulatedUnitOptions options = {})
      : served(logs), unit(std::move(logs), options) {
    program.setProgramDirectory(dir.path());
    program.AircraftDir = dir.path() / "AIR_CATA" / "N900";
    for (const char* copy : kCopies) fs::create_directories((program.AircraftDir / copy).parent_path());
    port.open();
  }
  Bytes copy(int type) const { return ReadAllBytes(program.AircraftDir / kCopies[type]); }

  test::TempDir dir;
  ProgramState program;
  LinkState state;
  VirtualClock clock;
  UnitLogStore served;
  SimulatedUnit unit;
  InProcessSerialPort port{unit};
  test::ScriptedDialogs dialogs;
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
  EXPECT_EQ(link.dialogs.texts(), std::vector<std::string>{"Communication Successful"});
  EXPECT_EQ(link.unit.groundCodes().back(), msg::kEndOfSession);
}

TEST(SimulatedUnitLink, FullStoreIsFetchedByCapacityWithNarrowFrames) {
  UnitLink link(GenerateUnitLogs(3, {0, 0, 0, 100}), {.dataBytesPerFrame = 10, .fault = {}});
  EXPECT_EQ(DownloadLogs(link.session, logtype::kTrend).result, 0);
  EXPECT_EQ(link.copy(3), ExpectedFile(link.served, 3));
  EXPECT_EQ(link.unit.store().count(3), 0u);
}

TEST(SimulatedUnitLink, FaultsThatARetransmissionMendsLeaveTheDownloadWhole) {
  // Frame 5 is the first data frame of the first trend log (after the count query's
  // acknowledgement, counts, end-of-data, and the log request's acknowledgement).
  for (const char* fault : {"short@5", "halfway@5", "checksum@5", "start@5", "sender@5", "unknown-code@5",
                            "length@5", "param@5", "retransmit@5", "checksum@4", "length@2"}) {
    UnitLink link(GenerateUnitLogs(5, {0, 0, 0, 2}), {.fault = ParseUnitFault(fault)});
    const auto outcome = DownloadLogs(link.session, logtype::kTrend);
    EXPECT_EQ(outcome.result, 0) << fault;
    EXPECT_EQ(link.copy(3), ExpectedFile(link.served, 3)) << fault;
    EXPECT_EQ(link.dialogs.texts(), std::vector<std::string>{"Communication Successful"}) << fault;
  }
}

TEST(SimulatedUnitLink, MissingReplyFailsTheSessionAndLeavesTheAircraftCopy) {
  UnitLink link(GenerateUnitLogs(5, {0, 0, 0, 2}), {.fault = ParseUnitFault("no-reply@5")});
  std::ofstream(link.program.AircraftDir / kCopies[3], std::ios::binary) << "previous";
  const auto outcome = DownloadLogs(link.session, logtype::kTrend);
  EXPECT_EQ(outcome.result, 6);
  EXPECT_EQ(link.copy(3), (Bytes{'p', 'r', 'e', 'v', 'i', 'o', 'u', 's'}));
  EXPECT_EQ(link.unit.store().count(3), 2u);  // nothing erased
  EXPECT_EQ(link.dialogs.texts(), std::vector<std::string>{"ERR - Communication Failure"});
}

TEST(SimulatedUnitLink, UploadArrivesWhole) {
  UnitLink link(UnitLogStore{});
  Bytes setup(630);
  for (std::size_t i = 0; i < setup.size(); ++i) setup[i] = static_cast<std::uint8_t>(i * 13);
  std::ofstream(link.program.AircraftDir / "HUSK/SETUP/setup.up", std::ios::binary)
      .write(reinterpret_cast<const char*>(setup.data()), static_cast<std::streamsize>(setup.size()));
  link.state.TypeCode = logtype::kSetup;
  link.dialogs.answerNext(DialogAnswer::Ok);
  const auto outcome = UploadLog(link.session);
  EXPECT_EQ(outcome.status, UploadStatus::Ran);
  EXPECT_EQ(outcome.result, 0);
  ASSERT_TRUE(link.unit.receivedUpload(5).has_value());
  EXPECT_EQ(*link.unit.receivedUpload(5), setup);
}

}  // namespace
}  // namespace tavo
