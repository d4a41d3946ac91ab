/*
 * Runs a LinkSession against a ScriptedUnit over an InProcessSerialPort on a virtual clock. The
 * tests check result codes, the frames the ground sends back, the files written and the virtual
 * time spent. Most tests use LinkFixture: they queue the unit's replies, run one exchange from a
 * request code and type, and compare the frames the unit received. Two parameterised tables cover
 * how the ground answers each reply and each reason a received frame is rejected. Single tests
 * cover stopping, chunked uploads, traces, short and overlong receives, port failures and the
 * result messages.
 */
#include <gtest/gtest.h>

#include "core/link/frame_check.h"
#include "core/link/link_result.h"
#include "core/link/open_serial_port.h"
#include "link_fixture.h"

namespace tavo::test {
namespace {

// These are frames as the unit sends them. kEndOfData carries '0', which ends a download. The
// EndOfDataOneGoesOn row shows that '1' keeps the download going.
const Bytes kAck = UnitFrame(msg::kAcknowledge);
const Bytes kEndOfData = UnitFrame(msg::kEndOfData, {'0'});
// This is a reply of no bytes. EndOfDataOneGoesOn and the other rows show that it ends the
// exchange with 6 and no answer.
const Bytes kSilence = {};

// One row of the answer table: the request, the unit's script, what the ground answers.
struct AnswerRow {
  const char* name;
  std::uint8_t request;
  // This is the type character sent with the request. It is 0 for end of session, which takes no
  // type.
  std::uint8_t type;
  // These are the unit's replies, one for each receive, in the order the exchange reads them.
  std::vector<Bytes> unitReplies;
  // These are the frames the ground sends after its opening request. The list is empty when the
  // first reply ends the exchange.
  std::vector<Bytes> groundAnswers;
  // This is the expected return of the exchange, using the codes in MessagesForEveryCode: 0 is
  // success and 6 is communication failure.
  std::int16_t result;
};

// Rows print as their names, so test names stay short and stable.
void PrintTo(const AnswerRow& row, std::ostream* out) { *out << row.name; }

class LinkAnswerTable : public ::testing::TestWithParam<AnswerRow> {};

TEST_P(LinkAnswerTable, GroundAnswersAsTheTableSays) {
  const AnswerRow& row = GetParam();
  LinkFixture f;
  // This gives the upload row a three-byte source, which it expects back as one upload data frame
  // carrying {1, 2, 3}.
  WriteBytes(f.dir.path() / "cum.dat", {1, 2, 3});
  for (const auto& reply : row.unitReplies) f.unit.script({reply});
  EXPECT_EQ(f.exchange(row.request, row.type), row.result);
  EXPECT_EQ(f.answers(), row.groundAnswers);
}

// These are the ground's answers: start transfer after an acknowledged download request, an
// acknowledgement for each data frame or end of data '1', and end of session when resent.
const Bytes kA8 = GroundFrame(msg::kStartTransfer);
const Bytes kA7 = GroundFrame(msg::kAcknowledge);
const Bytes kAD = GroundFrame(msg::kEndOfSession);

// After one granted retransmission, a second retransmission request fails with 6. A retransmission
// request makes the ground resend its last frame, which is kA7 after a data frame. After the erase
// confirmation, a code with no rule ends the exchange with 0. An acknowledgement after start
// transfer is answered like data.
INSTANTIATE_TEST_SUITE_P(
    Rows, LinkAnswerTable,
    ::testing::Values(
        AnswerRow{"AckOfEndOfSessionFinishes", msg::kEndOfSession, 0, {kAck}, {}, 0},
        AnswerRow{"RetransmitGrantedOnce", msg::kEndOfSession, 0,
                  {UnitFrame(msg::kRetransmit, {'0', '8'}), kAck}, {kAD}, 0},
        AnswerRow{"SecondRetransmitFails", msg::kEndOfSession, 0,
                  {UnitFrame(msg::kRetransmit, {'0', '8'}), UnitFrame(msg::kRetransmit, {'0', '8'})},
                  {kAD}, 6},
        AnswerRow{"AckOfDownloadRequestStartsTransfer", msg::kDownloadRequest, '4',
                  {kAck, UnitFrame(msg::kData, {9}), kEndOfData}, {kA8, kA7}, 0},
        AnswerRow{"AckAfterStartTransferIsAcknowledged", msg::kDownloadRequest, '4',
                  {kAck, kAck, kEndOfData}, {kA8, kA7}, 0},
        AnswerRow{"EndOfDataOneGoesOn", msg::kDownloadRequest, '4',
                  {kAck, UnitFrame(msg::kEndOfData, {'1'}), UnitFrame(msg::kData, {9}), kEndOfData},
                  {kA8, kA7, kA7}, 0},
        AnswerRow{"AckOfUploadRequestSendsFirstChunk", msg::kUploadRequest, '4',
                  {kAck, kAck, kAck},
                  {GroundFrame(msg::kUploadData, {1, 2, 3}), GroundFrame(msg::kEndOfUpload, {'0'})}, 0},
        AnswerRow{"AckOfEraseConfirms", msg::kEraseRequest, '1', {kAck, kEndOfData},
                  {GroundFrame(msg::kEraseConfirm)}, 0},
        AnswerRow{"CodeWithoutRuleAfterEraseFinishes", msg::kEraseRequest, '1',
                  {kAck, UnitFrame(msg::kUnitRequest, {'1', 0})}, {GroundFrame(msg::kEraseConfirm)}, 0},
        AnswerRow{"UnitRequestFinishes", msg::kDownloadRequest, '7',
                  {UnitFrame(msg::kUnitRequest, {'1', 0})}, {}, 0},
        AnswerRow{"RetransmitResendsTheLastFrameSent", msg::kDownloadRequest, '4',
                  {kAck, UnitFrame(msg::kData, {9}), UnitFrame(msg::kRetransmit, {'0', '8'}), kEndOfData},
                  {kA8, kA7, kA7}, 0},
        AnswerRow{"EmptyReplyEndsAtOnce", msg::kEndOfSession, 0, {kSilence}, {}, 6}),
    [](const auto& info) { return std::string(info.param.name); });

// A virtual clock on which the user presses Stop at `stopAtMs`, during whatever wait runs then.
class StopAtClock : public VirtualClock {
 public:
  explicit StopAtClock(std::int64_t stopAtMs) : stopAtMs_(stopAtMs) {}
  // Virtual time advances first. The stop is then requested once, on the first wait that ends at
  // or after stopAtMs_. stoppedAt then blocks any further requests.
  void waitMilliseconds(std::int32_t ms) override {
    VirtualClock::waitMilliseconds(ms);
    if (session != nullptr && !stoppedAt && nowMilliseconds() >= stopAtMs_) {
      stoppedAt = nowMilliseconds();
      session->requestStop();
    }
  }
  // This stays null until the session exists. Before that, waits only move the clock.
  LinkSession* session = nullptr;
  std::optional<std::int64_t> stoppedAt;

 private:
  std::int64_t stopAtMs_;
};

// A stop abandons a download exchange at once, at either pace, without another frame; an
// erase on the line runs to its end.
TEST(LinkExchange, StopAbandonsADownloadAtOnceButNotAnErase) {
  const Bytes data = UnitFrame(msg::kData, {9});
  struct Case {
    const char* name;
    LinkPace pace;
    std::uint8_t request;
    std::vector<Bytes> replies;
    std::int64_t stopAtMs;
    std::int16_t result;
    std::vector<Bytes> groundAnswers;
    // This is the earliest virtual time at which the exchange may return. The check allows up to
    // kStopPollMs more.
    std::int64_t endMs;
  };
  // At fixed pace each receive waits 542 ms. At 800 ms the download is inside its second receive,
  // so only kA8 has gone out. The erase ignores the stop and runs two full receives, to 1084 ms.
  // The result is success and the confirmation is sent.
  const Case cases[] = {
      // The stop comes in the middle of the second receive wait (542 to 1084 ms).
      {"fixed pace download", LinkPace::Fixed, msg::kDownloadRequest, {kAck, data, data, kEndOfData}, 800,
       linkresult::kStopped, {kA8}, 800},
      // The unit is silent after 0xA8: the stop ends the fast receive long before its 542 ms.
      {"fast pace download", LinkPace::Fast, msg::kDownloadRequest, {kAck, kSilence}, 300, linkresult::kStopped,
       {kA8}, 300},
      {"erase", LinkPace::Fixed, msg::kEraseRequest, {kAck, kEndOfData}, 300, linkresult::kSuccess,
       {GroundFrame(msg::kEraseConfirm)}, 1084},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The case is built by hand, not with LinkFixture, so that the StopAtClock drives the unit,
    // the port and the session together.
    TempDir dir;
    ProgramState program;
    program.setProgramDirectory(dir.path());
    StopAtClock clock(c.stopAtMs);
    ScriptedUnit unit{clock};
    for (const auto& reply : c.replies) unit.script({reply});
    InProcessSerialPort port{unit};
    port.open();
    LinkState state;
    ScriptedDialogs dialogs;
    LinkSession session{state, port, clock, dialogs, program};
    session.setPace(c.pace);
    // The clock and the session refer to each other, so this link is made after both exist.
    clock.session = &session;
    state.RequestCode = c.request;
    state.RequestLength = 3;
    state.TypeCode = '1';
    EXPECT_EQ(session.runLinkExchange(), c.result);
    // The first frame the unit received is the request itself, so it is skipped.
    EXPECT_EQ(std::vector<Bytes>(unit.received.begin() + 1, unit.received.end()), c.groundAnswers);
    // The stop is seen within one poll of the wait.
    EXPECT_GE(clock.nowMilliseconds(), c.endMs);
    EXPECT_LE(clock.nowMilliseconds(), c.endMs + kStopPollMs);
  }
}

TEST(LinkExchange, CountQueryStoresTheFourPairs) {
  LinkFixture f;
  // The eight data bytes of a type '7' download land in state.LogCounts in their order. The ground
  // answers with start transfer and one acknowledgement.
  f.unit.script({kAck, UnitFrame(msg::kData, {3, 0, 100, 1, 0, 0, 7, 0}), kEndOfData});
  EXPECT_EQ(f.exchange(msg::kDownloadRequest, '7'), 0);
  EXPECT_EQ(f.state.LogCounts, (std::array<std::uint8_t, 8>{3, 0, 100, 1, 0, 0, 7, 0}));
  EXPECT_EQ(f.answers(), (std::vector<Bytes>{kA8, kA7}));
}

TEST(LinkExchange, RequestFramesCarryTypeAndIndex) {
  LinkFixture f;
  // The unit stays silent, so the exchange ends after the request. Only the request frame matters
  // here: type '2' and index 37 follow the code as its two parameters.
  f.unit.script({kSilence});
  f.exchange(msg::kEraseRequest, '2', 37);
  EXPECT_EQ(f.unit.received.at(0), GroundFrame(msg::kEraseRequest, {'2', 37}));
}

// Each reason a received frame can fail, answered by the retransmission request; a second
// bad frame ends the exchange with 6 and nothing more is sent.
struct RejectRow {
  const char* name;
  // These are the bytes the unit sends in place of a valid reply.
  Bytes frame;
  // This is the two-character reason expected from ValidateFrame. It is also sent as the
  // parameters of the retransmission request.
  const char* reason;
};

// The frame is taken by value, so the shared constant frames stay unchanged.
Bytes WithByte(Bytes frame, std::size_t at, std::uint8_t value) {
  frame[at] = value;
  return frame;
}

void PrintTo(const RejectRow& row, std::ostream* out) { *out << row.name; }

class LinkRejects : public ::testing::TestWithParam<RejectRow> {};

TEST_P(LinkRejects, AnsweredOnceThenFailed) {
  const RejectRow& row = GetParam();
  // The frame is padded to 261 bytes, the size of the receive buffer, and its real length is
  // passed apart. This shows that bytes past the count do not affect the verdict.
  const auto check = ValidateFrame(
      [&] { Bytes b = row.frame; b.resize(261); return b; }(), row.frame.size());
  EXPECT_FALSE(check.passed);
  EXPECT_EQ(check.reason, row.reason);

  LinkFixture f;
  // The same bad frame arrives twice. The first gets the retransmission request, and the second
  // ends the exchange with nothing more sent.
  f.unit.script({row.frame, row.frame});
  EXPECT_EQ(f.exchange(msg::kEndOfSession), 6);
  const Bytes reason(row.reason, row.reason + 2);
  EXPECT_EQ(f.answers(), std::vector<Bytes>{GroundFrame(msg::kRetransmit, reason)});
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, LinkRejects,
    ::testing::Values(
        RejectRow{"BadStart", WithByte(kAck, 0, 0xAB), "01"},
        RejectRow{"BadSender", WithByte(kAck, 1, 0x80), "02"},
        RejectRow{"LengthMismatch", {0xAA, 0x20, 0x02, 0xA7, 0x8D}, "04"},
        RejectRow{"BadChecksum", WithByte(kAck, 4, 0x00), "08"},
        RejectRow{"UnknownCode", UnitFrame(0xB0), "10"},
        RejectRow{"EndOfDataWithLengthThree", UnitFrame(msg::kEndOfData, {'1', '1'}), "20"},
        RejectRow{"AckWithParameter", UnitFrame(msg::kAcknowledge, {0}), "20"},
        RejectRow{"DownloadRequestTypeSix", UnitFrame(msg::kDownloadRequest, {'6', 0}), "21"},
        RejectRow{"DownloadRequestIndex100", UnitFrame(msg::kDownloadRequest, {'1', 100}), "21"},
        RejectRow{"RetransmitReasonOutOfRange", UnitFrame(msg::kRetransmit, {'3', '0'}), "21"},
        RejectRow{"RetransmitWithLengthTwo", UnitFrame(msg::kRetransmit, {'0'}), "21"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LinkExchange, BadChecksumIsAnsweredWithTheDocumentedFrame) {
  EXPECT_EQ(GroundFrame(msg::kRetransmit, {'0', '8'}),
            (Bytes{0xAA, 0x80, 0x03, 0xA9, 0x30, 0x38, 0xC2}));
}

// After one rejected frame, the resent acknowledgement is accepted and the exchange succeeds.
TEST(LinkExchange, RetransmittedFrameIsBelievedAfterOneReject) {
  LinkFixture f;
  f.unit.script({WithByte(kAck, 4, 0), kAck});
  EXPECT_EQ(f.exchange(msg::kEndOfSession), 0);
  EXPECT_EQ(f.answers(), std::vector<Bytes>{GroundFrame(msg::kRetransmit, {'0', '8'})});
}

TEST(LinkExchange, OneRetransmissionPerExchangeAskedOrGranted) {
  LinkFixture f;
  // Granting the unit's retransmission uses up the exchange's single retransmission. The next bad
  // frame therefore fails at once, with no request from the ground.
  f.unit.script({UnitFrame(msg::kRetransmit, {'0', '8'}), WithByte(kAck, 4, 0)});
  EXPECT_EQ(f.exchange(msg::kEndOfSession), 6);
  EXPECT_EQ(f.answers(), std::vector<Bytes>{kAD});
}

TEST(LinkExchange, FullLengthFrameWithLengthZeroContributes255Bytes) {
  LinkFixture f;
  Bytes data(255);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i);
  Bytes big = UnitFrame(msg::kData, data);
  // Code plus 255 parameters makes length 256, stored as 0, and the frame is 260 bytes.
  ASSERT_EQ(big.size(), 260u);
  // Bytes 0 and 1 are not looked at; the checksum still must hold.
  big[0] = 0x11;
  big[1] = 0x22;
  // The checksum is shifted by the change to bytes 0 and 1: 0xAA became 0x11 and 0x20 became 0x22.
  // The whole frame still sums to zero modulo 256.
  big.back() = static_cast<std::uint8_t>(big.back() + 0xAA + 0x20 - 0x11 - 0x22);
  f.unit.script({kAck, big, kEndOfData});
  EXPECT_EQ(f.exchange(msg::kDownloadRequest, '4'), 0);
  EXPECT_EQ(ReadBytes(f.program.CumulativeDownloadPath), data);
}

TEST(LinkExchange, ShortReceiveSetsResultTwoAndIsRejected) {
  LinkFixture f;
  f.unit.script({{0xAA, 0x20, 0x01}});
  // A ground frame goes out before receiveFrame, as in an exchange, so the unit has something to
  // answer.
  f.port.write(GroundFrame(msg::kEndOfSession));
  f.session.receiveFrame();
  EXPECT_EQ(f.state.ResultCode, 2);
  EXPECT_EQ(f.state.ReceivedCount, 3);
  EXPECT_TRUE(f.session.handleFrame());
  // The three-byte receive counts as reason 04 and is answered with a retransmission request.
  EXPECT_EQ(f.state.ReplyBuffer, GroundFrame(msg::kRetransmit, {'0', '4'}));
}

TEST(LinkExchange, OverlongReceiveKeeps261BytesAndFailsTheChecks) {
  LinkFixture f;
  Bytes twoFrames = UnitFrame(msg::kData, Bytes(200, 1));
  const Bytes second = UnitFrame(msg::kData, Bytes(200, 2));
  twoFrames.insert(twoFrames.end(), second.begin(), second.end());
  f.unit.script({twoFrames});
  f.port.write(GroundFrame(msg::kEndOfSession));
  f.session.receiveFrame();
  // Two 205-byte frames arrive, so the count is 410. The buffer keeps 261 bytes, and index 260
  // falls inside the second frame's parameters, which are all 2.
  EXPECT_EQ(f.state.ReceivedCount, 410);
  EXPECT_EQ(f.state.ResultCode, 2);
  EXPECT_EQ(f.state.ReceiveBuffer[260], 2);
  EXPECT_TRUE(f.session.handleFrame());
  EXPECT_EQ(f.state.ReplyBuffer, GroundFrame(msg::kRetransmit, {'0', '4'}));
}

TEST(LinkExchange, LineErrorAfterReceiveGivesSix) {
  LinkFixture f;
  f.unit.script({kAck});
  f.port.write(GroundFrame(msg::kEndOfSession));
  // A line error reported after the bytes arrive turns the receive into result 6.
  f.port.raiseLineError();
  f.session.receiveFrame();
  EXPECT_EQ(f.state.ResultCode, 6);
}

TEST(LinkExchange, ReceiveWaitsOnceForTheFixedTime) {
  EXPECT_EQ(ReceiveWaitMilliseconds(9600), 542);
  LinkFixture f;
  f.unit.script({kAck});
  f.exchange(msg::kEndOfSession);
  // End of session takes one receive, so the clock stops after exactly one wait of 542 ms.
  EXPECT_EQ(f.clock.nowMilliseconds(), 542);
}

TEST(LinkExchange, PortThatCannotBeOpenedGivesThreeAndSendsNothing) {
  LinkFixture f;
  f.port.close();
  f.port.setOpenResult(PortOpenResult::InUse);
  // When the port cannot be opened, the exchange returns 3 before any send or wait, so the unit
  // gets nothing and the clock stays at 0.
  EXPECT_EQ(f.exchange(msg::kEndOfSession), 3);
  EXPECT_TRUE(f.unit.received.empty());
  EXPECT_EQ(f.clock.nowMilliseconds(), 0);
}

TEST(LinkExchange, ClosedPortIsReopenedBySend) {
  LinkFixture f;
  f.port.close();
  f.unit.script({kAck});
  EXPECT_EQ(f.exchange(msg::kEndOfSession), 0);
  EXPECT_TRUE(f.port.isOpen());
}

TEST(LinkExchange, UploadWithoutSourceGivesFourAndSendsNothing) {
  // Upload types '4', '5' and '3' read cum.dat, setup.dat and trend.dat. A missing or empty source
  // returns 4 before any frame is sent.
  for (const auto& [type, file] : {std::pair{'4', "cum.dat"}, std::pair{'5', "setup.dat"},
                                   std::pair{'3', "trend.dat"}}) {
    LinkFixture f;
    EXPECT_EQ(f.exchange(msg::kUploadRequest, type), 4) << "missing " << file;
    WriteBytes(f.dir.path() / file, {});
    EXPECT_EQ(f.exchange(msg::kUploadRequest, type), 4) << "empty " << file;
    EXPECT_TRUE(f.unit.received.empty());
  }
}

TEST(LinkExchange, DownloadIntoUnopenableFileFallsBackToDownloadLog) {
  LinkFixture f;
  // The parent directory does not exist, so the file cannot be opened. The type '1' data then go
  // to download.log in the program directory.
  f.program.ExceedanceDownloadPath = f.dir.path() / "missing" / "xcd.dn";
  f.unit.script({kAck, UnitFrame(msg::kData, {5, 6}), kEndOfData});
  EXPECT_EQ(f.exchange(msg::kDownloadRequest, '1'), 0);
  EXPECT_EQ(ReadBytes(f.dir.path() / "download.log"), (Bytes{5, 6}));
}

// Upload data frames: at most 254 bytes each, then the end of upload; every frame after the
// first leaves 1000 ms after the unit's acknowledgement (on top of the receive wait).
TEST(LinkExchange, UploadIsSentInChunksWithAPauseBetween) {
  struct Case {
    std::size_t size;
    std::vector<std::size_t> chunks;
  } cases[] = {{2, {2}}, {254, {254}}, {255, {254, 1}}, {346, {254, 92}}};
  for (const auto& c : cases) {
    LinkFixture f;
    Bytes source(c.size);
    for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<std::uint8_t>(i * 7);
    WriteBytes(f.dir.path() / "cum.dat", source);
    // The unit sends one acknowledgement for the request, one for each chunk and one for the end
    // of upload.
    for (std::size_t i = 0; i < c.chunks.size() + 2; ++i) f.unit.script({kAck});
    ASSERT_EQ(f.exchange(msg::kUploadRequest, '4'), 0) << c.size;

    const auto sent = f.answers();
    ASSERT_EQ(sent.size(), c.chunks.size() + 1) << c.size;
    Bytes carried;
    for (std::size_t i = 0; i < c.chunks.size(); ++i) {
      EXPECT_EQ(sent[i][3], msg::kUploadData);
      // The length byte counts the code as well as the chunk.
      EXPECT_EQ(sent[i][2], c.chunks[i] + 1) << c.size;
      // The data lie between the code at index 3 and the closing checksum.
      carried.insert(carried.end(), sent[i].begin() + 4, sent[i].end() - 1);
      // This is the time from the frame before chunk i to chunk i. The first chunk follows the
      // request by one receive wait, and each later chunk adds the 1000 ms pause.
      const std::int64_t gap = f.unit.receivedAt[i + 1] - f.unit.receivedAt[i];
      EXPECT_EQ(gap, i == 0 ? 542 : 542 + 1000) << c.size << " frame " << i;
    }
    EXPECT_EQ(carried, source);
    EXPECT_EQ(sent.back(), GroundFrame(msg::kEndOfUpload, {'0'}));
  }
}

TEST(LinkExchange, TraceRecordsEveryFrameOfTheLatestExchange) {
  LinkFixture f;
  f.unit.script({kAck});
  f.exchange(msg::kEndOfSession);
  const Bytes trace = ReadBytes(f.dir.path() / "gpsim.log");
  const std::string header = "\"\r\n\"\r\n";
  // Each byte is written as three records: a quote mark, the hex digits in quotes with no leading
  // zero (0x01 shows as "1"), and a quote mark again.
  auto byteRecords = [](std::initializer_list<const char*> hex) {
    std::string s;
    for (const char* h : hex) s += std::string("\"'\"\r\n\"") + h + "\"\r\n\"'\"\r\n";
    return s;
  };
  const std::string expected =
      header + "\"Transmit buffer\",\"\r\n\"\r\n" + "\"-----------------------\",\"\r\n\"\r\n" +
      byteRecords({"AA", "80", "1", "AD", "28"}) + header + "\"Received Buffer\",\"\r\n\"\r\n" +
      "\"-----------------------\",\"\r\n\"\r\n" + byteRecords({"AA", "20", "1", "A7", "8E"});
  EXPECT_EQ(std::string(trace.begin(), trace.end()), expected);

  // Only the latest exchange stays, and a line break record follows every 11th byte.
  f.unit.script({UnitFrame(msg::kData, Bytes(8, 0x0A))});
  f.exchange(msg::kEndOfSession);
  const Bytes second = ReadBytes(f.dir.path() / "gpsim.log");
  const std::string text(second.begin(), second.end());
  EXPECT_EQ(text.find("Received Buffer"), text.rfind("Received Buffer"));
  // The acknowledgement from the first exchange must be gone, because the trace is rewritten for
  // each exchange.
  EXPECT_EQ(text.find(byteRecords({"A7", "8E"})), std::string::npos);
  EXPECT_NE(text.find(byteRecords({"A"}) + header), std::string::npos);
}

// The message of each code; failures of the line name the port they used on a second line.
TEST(LinkResult, MessagesForEveryCode) {
  // Codes 1, 2, 3, 6 and 9, and codes outside 0 to 8 such as -1, end with the port on a second
  // line. Codes 9 and -1 share the unknown-failure text.
  const std::pair<std::int16_t, const char*> cases[] = {
      {0, "Communication Successful"},
      {1, "ERR - Timeout during Msg Rx\nSerial port: /dev/ttyUSB0"},
      {2, "ERR - Full Msg not Received - Please reinitiate download or upload\nSerial port: /dev/ttyUSB0"},
      {3, "ERR - Timeout during Msg Tx\nSerial port: /dev/ttyUSB0"},
      {4, "ERR - Unable to open Upload File"},
      {5, "ERR - Unable to open Download File"},
      {6, "ERR - Communication Failure\nSerial port: /dev/ttyUSB0"},
      {7, "Download stopped by the user."},
      {8, "Download stopped: the logs in the TAVO are of another aircraft.\nNothing was stored or erased. Choose the "
          "right aircraft and download again."},
      {9, "ERR - Unknown Communication Failure\nSerial port: /dev/ttyUSB0"},
      {-1, "ERR - Unknown Communication Failure\nSerial port: /dev/ttyUSB0"}};
  for (const auto& [code, text] : cases) {
    ScriptedDialogs dialogs;
    ShowLinkResult(dialogs, code, "/dev/ttyUSB0");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, text);
    EXPECT_EQ(dialogs.messages[0].buttons, DialogButtons::Ok);
    EXPECT_EQ(dialogs.messages[0].title, kProgramTitle);
  }
}

}  // namespace
}  // namespace tavo::test

namespace tavo::test {
namespace {

TEST(LinkOpenSerialPort, FailureShowsThePortInUseMessage) {
  LinkFixture f;
  f.port.close();
  // A successful open shows no message and leaves BaudRate at 9600.
  EXPECT_TRUE(OpenSerialPort(f.port, f.state, f.dialogs));
  EXPECT_TRUE(f.dialogs.messages.empty());
  EXPECT_EQ(f.state.BaudRate, 9600);

  f.port.close();
  f.port.setOpenResult(PortOpenResult::InUse);
  // A port in use makes OpenSerialPort return false and show exactly one message.
  EXPECT_FALSE(OpenSerialPort(f.port, f.state, f.dialogs));
  EXPECT_EQ(f.dialogs.texts(), std::vector<std::string>{
                                   "Comm Port in use by other program,\n"
                                   "exit other program and restart this program"});
}

}  // namespace
}  // namespace tavo::test
