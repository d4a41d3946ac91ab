#include "core/unit/simulated_unit.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>

#include "core/link/frame.h"
#include "core/unit/generated_unit_logs.h"
#include "support/temp_dir.h"

namespace tavo {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Ground(std::uint8_t code, Bytes parameters = {}) { return BuildFrame(code, parameters); }
Bytes Unit(std::uint8_t code, Bytes parameters = {}) { return EncodeFrame(kUnitSender, code, parameters); }

// Sends one ground frame and returns what the unit put on the line.
Bytes Say(SimulatedUnit& unit, std::uint8_t code, Bytes parameters = {}) {
  unit.receive(BuildFrame(code, parameters));
  return unit.transmit();
}

UnitLogStore StoreWith(int type, std::vector<Bytes> logs) {
  UnitLogStore store;
  for (auto& log : logs) store.add(type, std::move(log));
  return store;
}

Bytes Pattern(std::size_t n, std::uint8_t seed) {
  Bytes bytes(n);
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
  return bytes;
}

TEST(SimulatedUnit, AnswersTheCountQueryWithCountsAndWrapFlags) {
  UnitLogStore store = GenerateUnitLogs(7, {7, 2, 0, 100});
  SimulatedUnit unit(std::move(store));
  EXPECT_EQ(Say(unit, msg::kDownloadRequest, {'7', 0}), Unit(msg::kAcknowledge));
  // Data: 7 generated into a store of 5 -> 5, wrapped; trend exactly full -> wrapped.
  EXPECT_EQ(Say(unit, msg::kStartTransfer), Unit(msg::kData, {5, 1, 2, 0, 0, 0, 100, 1}));
  EXPECT_EQ(Say(unit, msg::kAcknowledge), Unit(msg::kEndOfData, {'0'}));
}

TEST(SimulatedUnit, SendsALogFrameByFrameWithFullLengthFrames) {
  const Bytes log = Pattern(600, 3);
  SimulatedUnit unit(StoreWith(3, {Pattern(78, 1), log}));
  EXPECT_EQ(Say(unit, msg::kDownloadRequest, {'3', 1}), Unit(msg::kAcknowledge));
  const Bytes first = Say(unit, msg::kStartTransfer);
  ASSERT_EQ(first.size(), 260u);  // 255 data bytes: length byte 0
  EXPECT_EQ(first[2], 0);
  EXPECT_EQ(ByteSum(first), 0);
  EXPECT_EQ(Bytes(first.begin() + 4, first.end() - 1), Bytes(log.begin(), log.begin() + 255));
  EXPECT_EQ(Say(unit, msg::kAcknowledge), Unit(msg::kData, Bytes(log.begin() + 255, log.begin() + 510)));
  EXPECT_EQ(Say(unit, msg::kAcknowledge), Unit(msg::kData, Bytes(log.begin() + 510, log.end())));
  EXPECT_EQ(Say(unit, msg::kAcknowledge), Unit(msg::kEndOfData, {'0'}));
  // A log the unit does not hold: an empty transfer.
  Say(unit, msg::kDownloadRequest, {'3', 9});
  EXPECT_EQ(Say(unit, msg::kStartTransfer), Unit(msg::kEndOfData, {'0'}));
}

TEST(SimulatedUnit, EraseRemovesTheTypeOnlyAfterTheConfirmation) {
  SimulatedUnit unit(StoreWith(2, {Pattern(72, 1), Pattern(72, 2)}));
  EXPECT_EQ(Say(unit, msg::kEraseRequest, {'2', 2}), Unit(msg::kAcknowledge));
  EXPECT_EQ(unit.store().count(2), 2u);
  EXPECT_EQ(Say(unit, msg::kEraseConfirm), Unit(msg::kEndOfData, {'0'}));
  EXPECT_EQ(unit.store().count(2), 0u);
  EXPECT_EQ(Say(unit, msg::kEndOfSession), Unit(msg::kAcknowledge));
}

TEST(SimulatedUnit, KeepsAnUploadFromItsDataFrames) {
  SimulatedUnit unit(UnitLogStore{});
  std::vector<std::pair<int, Bytes>> handed;
  unit.onUpload([&](int type, const Bytes& log) { handed.emplace_back(type, log); });
  const Bytes log = Pattern(346, 9);
  EXPECT_EQ(Say(unit, msg::kUploadRequest, {'4', 0}), Unit(msg::kAcknowledge));
  EXPECT_EQ(Say(unit, msg::kUploadData, Bytes(log.begin(), log.begin() + 254)), Unit(msg::kAcknowledge));
  EXPECT_EQ(Say(unit, msg::kUploadData, Bytes(log.begin() + 254, log.end())), Unit(msg::kAcknowledge));
  EXPECT_FALSE(unit.receivedUpload(4).has_value());
  EXPECT_EQ(Say(unit, msg::kEndOfUpload, {'0'}), Unit(msg::kAcknowledge));
  ASSERT_TRUE(unit.receivedUpload(4).has_value());
  EXPECT_EQ(*unit.receivedUpload(4), log);
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0], std::make_pair(4, log));
}

// A whole cumulative log uploaded is what the unit sends from then on, as on the unit; a
// piece of one is kept as received but changes nothing.
TEST(SimulatedUnit, ServesAWholeUploadedLogBack) {
  const Bytes held = Pattern(346, 1);
  for (const std::size_t size : {std::size_t{346}, std::size_t{300}}) {
    SCOPED_TRACE(size);
    SimulatedUnit unit(StoreWith(4, {held}));
    const Bytes log = Pattern(size, 9);
    Say(unit, msg::kUploadRequest, {'4', 0});
    Say(unit, msg::kUploadData, Bytes(log.begin(), log.begin() + 254));
    Say(unit, msg::kUploadData, Bytes(log.begin() + 254, log.end()));
    Say(unit, msg::kEndOfUpload, {'0'});
    const Bytes served = size == 346 ? log : held;
    EXPECT_EQ(Say(unit, msg::kDownloadRequest, {'4', 0}), Unit(msg::kAcknowledge));
    EXPECT_EQ(Say(unit, msg::kStartTransfer), Unit(msg::kData, Bytes(served.begin(), served.begin() + 255)));
    EXPECT_EQ(Say(unit, msg::kAcknowledge), Unit(msg::kData, Bytes(served.begin() + 255, served.end())));
  }
}

TEST(SimulatedUnit, AsksForARetransmissionOfABadGroundFrame) {
  struct Case {
    const char* what;
    Bytes frame;
    Bytes reason;
  };
  Bytes badChecksum = BuildFrame(msg::kEndOfSession);
  badChecksum.back() ^= 1;
  Bytes badSender = BuildFrame(msg::kEndOfSession);
  badSender[1] = kUnitSender;
  badSender.back() = FrameChecksum(std::span(badSender).first(4));
  const std::vector<Case> cases = {
      {"checksum", badChecksum, {'0', '8'}},
      {"sender", badSender, {'0', '2'}},
      {"unknown code", Ground(0xB0), {'1', '0'}},
      {"unit code", Ground(msg::kData, {1, 2}), {'1', '0'}},
      {"length", Ground(msg::kAcknowledge, {0}), {'2', '0'}},
      {"type", Ground(msg::kDownloadRequest, {'6', 0}), {'2', '1'}},
      {"index", Ground(msg::kEraseRequest, {'1', 100}), {'2', '1'}},
  };
  for (const auto& c : cases) {
    SimulatedUnit unit(UnitLogStore{});
    unit.receive(c.frame);
    EXPECT_EQ(unit.transmit(), Unit(msg::kRetransmit, c.reason)) << c.what;
  }
  // A frame cut short is judged when the line goes quiet.
  SimulatedUnit unit(UnitLogStore{});
  const Bytes whole = Ground(msg::kDownloadRequest, {'7', 0});
  unit.receive(std::span(whole).first(4));
  EXPECT_TRUE(unit.transmit().empty());
  unit.lineIdle();
  EXPECT_EQ(unit.transmit(), Unit(msg::kRetransmit, {'0', '4'}));
}

TEST(SimulatedUnit, TakesFramesSplitAcrossReceivesAndSeveralInOne) {
  SimulatedUnit unit(UnitLogStore{});
  Bytes bytes = BuildFrame(msg::kEndOfSession);
  const Bytes second = BuildFrame(msg::kEndOfSession);
  bytes.insert(bytes.end(), second.begin(), second.end());
  for (std::uint8_t b : bytes) unit.receive(std::span(&b, 1));
  const Bytes ack = Unit(msg::kAcknowledge);
  Bytes twoAcks = ack;
  twoAcks.insert(twoAcks.end(), ack.begin(), ack.end());
  EXPECT_EQ(unit.transmit(), twoAcks);
}

TEST(SimulatedUnit, SpoilsTheChosenFrameOnceAndSendsItWholeWhenAsked) {
  const Bytes ack = Unit(msg::kAcknowledge);
  const Bytes counts = Unit(msg::kData, {0, 0, 0, 0, 0, 0, 0, 0});
  struct Case {
    const char* fault;
    Bytes line;  // what the ground sees in place of the second frame (the counts)
  };
  Bytes badSum = counts;
  ++badSum.back();
  Bytes badStart = counts;
  badStart[0] = 0x55;
  Bytes badSender = counts;
  badSender[1] = kGroundSender;
  Bytes unknown = counts;
  unknown[3] = 0xAB;
  unknown.back() = FrameChecksum(std::span(unknown).first(unknown.size() - 1));
  Bytes badLength = counts;
  badLength[2] = 10;
  badLength.back() = FrameChecksum(std::span(badLength).first(badLength.size() - 1));
  const std::vector<Case> cases = {
      {"no-reply@2", {}},
      {"short@2", Bytes(counts.begin(), counts.end() - 1)},
      {"halfway@2", Bytes(counts.begin(), counts.begin() + 6)},
      {"checksum@2", badSum},
      {"start@2", badStart},
      {"sender@2", badSender},
      {"unknown-code@2", unknown},
      {"length@2", badLength},
      {"param@2", Unit(msg::kUnitRequest, {'9', 0})},
  };
  for (const auto& c : cases) {
    SimulatedUnit unit(UnitLogStore{}, {.fault = ParseUnitFault(c.fault)});
    EXPECT_EQ(Say(unit, msg::kDownloadRequest, {'7', 0}), ack) << c.fault;
    EXPECT_EQ(Say(unit, msg::kStartTransfer), c.line) << c.fault;
    // The ground asks again: the frame comes whole, and the fault does not come back.
    EXPECT_EQ(Say(unit, msg::kRetransmit, {'0', '8'}), counts) << c.fault;
    EXPECT_EQ(Say(unit, msg::kRetransmit, {'0', '8'}), counts) << c.fault;
  }
}

TEST(SimulatedUnit, RetransmitFaultAsksTheGroundAndThenSendsTheFrameItHeldBack) {
  SimulatedUnit unit(UnitLogStore{}, {.fault = ParseUnitFault("retransmit")});
  EXPECT_EQ(Say(unit, msg::kDownloadRequest, {'7', 0}), Unit(msg::kRetransmit, {'0', '8'}));
  // The ground sends its request again; the unit answers with the acknowledgement it owed.
  EXPECT_EQ(Say(unit, msg::kDownloadRequest, {'7', 0}), Unit(msg::kAcknowledge));
  EXPECT_EQ(Say(unit, msg::kStartTransfer), Unit(msg::kData, {0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(unit.framesSent(), 3);
}

TEST(UnitFault, ParsesKindAndFrameNumber) {
  ASSERT_TRUE(ParseUnitFault("halfway@12"));
  EXPECT_EQ(ParseUnitFault("halfway@12")->kind, UnitFaultKind::Halfway);
  EXPECT_EQ(ParseUnitFault("halfway@12")->frameNumber, 12);
  EXPECT_EQ(ParseUnitFault("no-reply")->frameNumber, 1);
  for (const char* bad : {"", "noise", "checksum@", "checksum@0", "checksum@x", "checksum@2x"})
    EXPECT_FALSE(ParseUnitFault(bad)) << bad;
}

TEST(UnitLogStore, LoadsCountedRecordsAndSingleRecordsFromADirectory) {
  test::TempDir dir;
  auto write = [&](const char* name, const Bytes& bytes) {
    std::ofstream(dir.path() / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  };
  Bytes trend = {3, 0};  // says 3, holds 2 whole records and a piece
  const Bytes t1 = Pattern(78, 1), t2 = Pattern(78, 2);
  trend.insert(trend.end(), t1.begin(), t1.end());
  trend.insert(trend.end(), t2.begin(), t2.end());
  trend.insert(trend.end(), 10, 0xEE);
  write("trend.dn", trend);
  Bytes fault = {1, 0};  // says 1, holds 2
  const Bytes f1 = Pattern(72, 5);
  fault.insert(fault.end(), f1.begin(), f1.end());
  fault.insert(fault.end(), f1.begin(), f1.end());
  write("fault.dn", fault);
  const Bytes cum = Pattern(346, 4);
  write("cum.dn", cum);

  const UnitLogStore store = LoadUnitLogs(dir.path());
  EXPECT_EQ(store.count(3), 2u);
  EXPECT_EQ(store.log(3, 0), t1);
  EXPECT_EQ(store.log(3, 1), t2);
  EXPECT_EQ(store.count(2), 1u);
  EXPECT_EQ(store.count(4), 1u);
  EXPECT_EQ(store.log(4, 0), cum);
  EXPECT_EQ(store.count(0), 0u);
  EXPECT_EQ(store.count(5), 0u);
}

// The uploads a unit's store directory kept: a whole log replaces the one held, a piece does not.
TEST(UnitLogStore, KeptUploadsBecomeTheCumulativeAndSetupLogs) {
  test::TempDir dir;
  const Bytes cum = Pattern(346, 3);
  std::ofstream(dir.path() / "cum.up", std::ios::binary)
      .write(reinterpret_cast<const char*>(cum.data()), static_cast<std::streamsize>(cum.size()));
  std::ofstream(dir.path() / "setup.up", std::ios::binary) << "short";
  UnitLogStore store = StoreWith(4, {Pattern(346, 1)});
  store.add(5, Pattern(630, 2));
  AddKeptUploads(store, dir.path());
  EXPECT_EQ(store.count(4), 1u);
  EXPECT_EQ(store.log(4, 0), cum);
  EXPECT_EQ(store.log(5, 0), Pattern(630, 2));
}

}  // namespace
}  // namespace tavo
