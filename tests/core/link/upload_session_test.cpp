/*
 * Uploads of a log from the aircraft directory to the unit are run over a scripted line.
 * UploadFixture places the upload file and scripts the unit's replies in order: first the read of
 * the unit's cumulative log that each upload here starts with, then one acknowledgement per upload
 * frame. sentAfterTheRead strips that read off what the ground sent, so tests compare only the
 * upload itself. The tests cover the confirmation dialog, refusal, cancel, silence mid-upload, a
 * copy that cannot be written, symbolic links and the question asked when the aircraft differ.
 */
#include "core/link/upload_session.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/link/aircraft_identity.h"
#include "core/logs/cumulative/cumulative_record.h"
#include "link_fixture.h"

namespace tavo::test {
namespace {

namespace fs = std::filesystem;

// Each scripted kAck answers exactly one ground frame.
const Bytes kAck = UnitFrame(msg::kAcknowledge);
// The confirmation shown before anything is sent. Ok lets the upload go on.
constexpr const char* kWarning = "WARNING:\nAbout to Upload \na log to the TAVO.\n\nProceed?";

// The ground's frames of the read of the unit's cumulative log that precedes every upload,
// for a log sent in one data frame.
const std::vector<Bytes> kUnitLogRead = {GroundFrame(msg::kDownloadRequest, {'4', 0}), GroundFrame(msg::kStartTransfer),
                                         GroundFrame(msg::kAcknowledge)};

// A cumulative log naming `aircraft`.
Bytes CumulativeOf(const std::string& aircraft) {
  // Only the aircraft number is set. The case test counts two data frames for this log, so the
  // encoded record is longer than 255 bytes.
  CumulativeRecord record;
  record.aircraftNumber = aircraft;
  return record.encode();
}

struct UploadFixture : LinkFixture {
  UploadFixture() {
    program.AircraftDir = dir.path() / "N900";
    // Padded to eight characters. The dialog title shows it trimmed, as "aircraft N900".
    program.AircraftNumber = "N900    ";
  }
  void upFile(const char* relative, const Bytes& bytes) {
    // The parent directories are created so that a test can place the file at any relative path.
    fs::create_directories((program.AircraftDir / relative).parent_path());
    WriteBytes(program.AircraftDir / relative, bytes);
  }
  // The unit's answers to the read of its cumulative log: by default a log too short to name
  // an aircraft, in one frame.
  void unitLog(const Bytes& log = Bytes(4, 0)) {
    // Replies in the order the ground asks: an ack to the download request, then one data frame
    // per ground frame, then end of data.
    unit.script({kAck});
    // The log is split into chunks of at most 255 bytes. A 4-byte log gives one data frame, and a
    // 300-byte log gives frames of 255 and 45 bytes.
    for (std::size_t at = 0; at < log.size(); at += 255)
      unit.script({UnitFrame(msg::kData, Bytes(log.begin() + at, log.begin() + std::min(log.size(), at + 255)))});
    unit.script({UnitFrame(msg::kEndOfData, {'0'})});
  }
  std::vector<Bytes> sentAfterTheRead() const {
    std::vector<Bytes> sent = unit.received;
    // The min keeps the erase inside the vector when the ground sent fewer frames than the read
    // takes, for example when nothing was sent at all.
    const std::size_t frames = std::min(sent.size(), unitLogFrames);
    sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(frames));
    return sent;
  }
  // The default of 3 is request, start and one ack, which fits a log in one data frame. Tests with
  // a longer unit log raise it.
  std::size_t unitLogFrames = kUnitLogRead.size();
};

TEST(LinkUpload, SetupLogIsCopiedAndSentThenTheSessionEnds) {
  UploadFixture f;
  f.upFile("HUSK/SETUP/setup.up", {0x41, 0x42});
  f.state.TypeCode = '5';
  f.dialogs.answerNext(DialogAnswer::Ok);
  f.unitLog();
  f.unit.script({kAck, kAck, kAck, kAck});
  const auto outcome = UploadLog(f.session);
  EXPECT_EQ(outcome.status, UploadStatus::Ran);
  EXPECT_EQ(outcome.result, 0);
  // The read asks for type '4' even though this upload is of type '5'.
  EXPECT_EQ(std::vector<Bytes>(f.unit.received.begin(), f.unit.received.begin() + 3), kUnitLogRead);
  EXPECT_EQ(f.sentAfterTheRead(),
            (std::vector<Bytes>{GroundFrame(msg::kUploadRequest, {'5', 0}),
                                GroundFrame(msg::kUploadData, {0x41, 0x42}),
                                GroundFrame(msg::kEndOfUpload, {'0'}), GroundFrame(msg::kEndOfSession)}));
  // The file is copied into the program directory under the type's .dat name.
  EXPECT_EQ(ReadBytes(f.dir.path() / "setup.dat"), (Bytes{0x41, 0x42}));
  // The warning, then the result. A busyDepth of 0 means every busy indicator that was started was
  // also ended.
  ASSERT_EQ(f.dialogs.messages.size(), 2u);
  EXPECT_EQ(f.dialogs.messages[0].text, kWarning);
  EXPECT_EQ(f.dialogs.messages[0].buttons, DialogButtons::OkCancel);
  EXPECT_EQ(f.dialogs.messages[0].icon, DialogIcon::Exclamation);
  EXPECT_EQ(f.dialogs.messages[0].title, "Upload setup.up of aircraft N900 to the TAVO");
  EXPECT_EQ(f.dialogs.messages[1].text, "Communication Successful");
  EXPECT_EQ(f.dialogs.busyDepth, 0);
}

TEST(LinkUpload, MissingOrTooShortFileIsRefused) {
  const std::optional<Bytes> contents[] = {std::nullopt, Bytes{}, Bytes{1}};
  // No warning answer is scripted, because refusal comes before any dialog but the notice.
  for (const auto& content : contents) {
    UploadFixture f;
    if (content) f.upFile("husk/cum/CUM.UP", *content);
    f.state.TypeCode = '4';
    EXPECT_EQ(UploadLog(f.session).status, UploadStatus::Refused);
    EXPECT_EQ(f.dialogs.texts(), std::vector<std::string>{"WARNING:  There is no file to upload"});
    EXPECT_TRUE(f.unit.received.empty());
    EXPECT_FALSE(fs::exists(f.dir.path() / "cum.dat"));
  }
}

TEST(LinkUpload, CancelSendsNothing) {
  UploadFixture f;
  f.upFile("HUSK/CUM/cum.up", Bytes(346, 1));
  f.state.TypeCode = '4';
  // At Cancel neither the read nor the upload starts, and no result message follows the warning.
  f.dialogs.answerNext(DialogAnswer::Cancel);
  EXPECT_EQ(UploadLog(f.session).status, UploadStatus::Cancelled);
  EXPECT_TRUE(f.unit.received.empty());
  EXPECT_EQ(f.dialogs.texts(), std::vector<std::string>{kWarning});
}

TEST(LinkUpload, FailedUploadSkipsEndOfSession) {
  UploadFixture f;
  f.upFile("HUSK/CUM/cum.up", Bytes(346, 1));
  f.state.TypeCode = '4';
  f.dialogs.answerNext(DialogAnswer::Ok);
  f.unitLog();
  // The ack answers the upload request. The empty reply leaves the data frame unanswered, which
  // gives result 6.
  f.unit.script({kAck, Bytes{}});
  EXPECT_EQ(UploadLog(f.session).result, 6);
  ASSERT_EQ(f.sentAfterTheRead().size(), 2u);
  // Going by this check, byte 3 of a frame holds its message code.
  EXPECT_EQ(f.unit.received.back()[3], msg::kUploadData);
  EXPECT_EQ(f.dialogs.texts().back(), "ERR - Communication Failure\nSerial port: in-process");
}

TEST(LinkUpload, CopyThatCannotBeWrittenNeverSendsAnOlderCopy) {
  UploadFixture f;
  f.upFile("HUSK/CUM/cum.up", {1, 2, 3});
  // A missing directory makes the copy fail before the unit is contacted, so not even the read is
  // sent.
  f.program.InstallDir = f.dir.path() / "missing";
  f.state.TypeCode = '4';
  f.dialogs.answerNext(DialogAnswer::Ok);
  EXPECT_EQ(UploadLog(f.session).result, 4);
  EXPECT_TRUE(f.unit.received.empty());
  const auto texts = f.dialogs.texts();
  // The warning, then the copy error with its path and system reason, then the failure to open.
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[1], "ERR - The log to upload could not be copied:\n" + (f.program.InstallDir / "cum.dat").string() +
                          ": No such file or directory");
  EXPECT_EQ(texts.back(), "ERR - Unable to open Upload File");
}

// A link at the copy's name is refused, not written through; one at the name a temporary
// copy once had is simply never used.
TEST(LinkUpload, SymbolicLinksInTheProgramDirectoryAreNotWrittenThrough) {
  for (const char* planted : {"cum.dat", "cum.dat.new"}) {
    SCOPED_TRACE(planted);
    UploadFixture f;
    f.upFile("HUSK/CUM/cum.up", {1, 2, 3});
    const fs::path victim = f.dir.path() / "victim.txt";
    WriteBytes(victim, {'k'});
    // The link points at a file whose one byte must survive. The link itself must still exist
    // afterwards.
    fs::create_symlink(victim, f.program.InstallDir / planted);
    // Only a link at the copy's own name stops the upload, with result 4. One at the .new name
    // leaves the upload running normally.
    const bool refused = std::string(planted) == "cum.dat";
    if (!refused) {
      f.unitLog();
      f.unit.script({kAck, kAck, kAck, kAck});
    }
    f.state.TypeCode = '4';
    f.dialogs.answerNext(DialogAnswer::Ok);
    EXPECT_EQ(UploadLog(f.session).result, refused ? 4 : 0);
    EXPECT_EQ(ReadBytes(victim), Bytes{'k'});
    EXPECT_TRUE(fs::is_symlink(f.program.InstallDir / planted));
    EXPECT_EQ(f.unit.received.empty(), refused);
    if (refused) {
      // Index 1 is the message that follows the warning.
      EXPECT_NE(f.dialogs.texts()[1].find("is a symbolic link"), std::string::npos);
    }
  }
}

// Before anything is sent the unit's cumulative log is read: a log of another aircraft, or a
// new log that names none, goes out only when the user says Yes; the default is No.
TEST(LinkUpload, AnotherAircraftsUnitIsAskedAboutAndKeepsItsLogByDefault) {
  struct Case {
    const char* unitAircraft;
    const char* fileAircraft;
    const char* question;  // nullptr: none asked
  };
  const Case cases[] = {
      {"N900        ", "n900        ", nullptr},  // compared in upper case
      {"            ", "N900        ", nullptr},  // the unit's log names none
      {"N545MD      ", "N900        ",
       "The log in the unit is of aircraft N545MD.\nThe upload file cum.up is of aircraft N900.\nSend it to the unit?"},
      {"            ", "XXXXXXXX    ",
       "The log in the unit names no aircraft.\nThe upload file cum.up is a new log: it names no aircraft "
       "(XXXXXXXX).\nSend it to the unit?"},
  };
  for (const auto& c : cases) {
    for (const DialogAnswer answer : {DialogAnswer::Cancel, DialogAnswer::Ok}) {
      // The trace names the case and the answer, so a failure shows which of the eight runs broke.
      SCOPED_TRACE(std::string(c.unitAircraft) + "/" + c.fileAircraft + (answer == DialogAnswer::Ok ? " yes" : " no"));
      UploadFixture f;
      const Bytes file = CumulativeOf(c.fileAircraft);
      f.upFile("HUSK/CUM/cum.up", file);
      f.state.TypeCode = '4';
      // The first Ok confirms the warning. A second answer is queued only when a question is
      // expected.
      f.dialogs.answerNext(DialogAnswer::Ok);
      if (c.question) f.dialogs.answerNext(answer);
      f.unitLog(CumulativeOf(c.unitAircraft));
      // The unit's log here spans two data frames, so the read takes four ground frames.
      f.unitLogFrames = 4;  // request, start, two acknowledged data frames
      // Request, two data frames of the file, end of upload and end of session.
      f.unit.script({kAck, kAck, kAck, kAck, kAck});
      const auto outcome = UploadLog(f.session);
      // Sent unless a question was asked and answered Cancel.
      const bool sent = !c.question || answer == DialogAnswer::Ok;
      EXPECT_EQ(outcome.status, sent ? UploadStatus::Ran : UploadStatus::OtherAircraft);
      const auto after = f.sentAfterTheRead();
      // Guards the front() below.
      ASSERT_FALSE(sent && after.empty());
      if (sent) EXPECT_EQ(after.front(), GroundFrame(msg::kUploadRequest, {'4', 0}));
      else EXPECT_TRUE(after.empty());
      const auto& messages = f.dialogs.messages;
      // The warning, the question if one was asked, and the final result.
      ASSERT_EQ(messages.size(), c.question ? 3u : 2u);
      if (c.question) {
        EXPECT_EQ(messages[1].text, c.question);
        EXPECT_EQ(messages[1].buttons, DialogButtons::OkCancel);
        EXPECT_EQ(messages[1].title, kOtherAircraftTitle);
      }
      EXPECT_EQ(messages.back().text, sent ? "Communication Successful" : "Nothing was sent: the TAVO keeps its log.");
    }
  }
}

}  // namespace
}  // namespace tavo::test
