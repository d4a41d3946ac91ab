#include "core/link/upload_session.h"

#include <gtest/gtest.h>

#include <optional>

#include "link_fixture.h"

namespace tavo::test {
namespace {

namespace fs = std::filesystem;

const Bytes kAck = UnitFrame(msg::kAcknowledge);
constexpr const char* kWarning = "WARNING:\nAbout to Upload \na log to the TAVO.\n\nProceed?";

struct UploadFixture : LinkFixture {
  UploadFixture() { program.AircraftDir = dir.path() / "N900"; }
  void upFile(const char* relative, const Bytes& bytes) {
    fs::create_directories((program.AircraftDir / relative).parent_path());
    WriteBytes(program.AircraftDir / relative, bytes);
  }
};

TEST(LinkUpload, SetupLogIsCopiedAndSentThenTheSessionEnds) {
  UploadFixture f;
  f.upFile("HUSK/SETUP/setup.up", {0x41, 0x42});
  f.state.TypeCode = '5';
  f.dialogs.answerNext(DialogAnswer::Ok);
  f.unit.script({kAck, kAck, kAck, kAck});
  const auto outcome = UploadLog(f.session);
  EXPECT_EQ(outcome.status, UploadStatus::Ran);
  EXPECT_EQ(outcome.result, 0);
  EXPECT_EQ(f.unit.received,
            (std::vector<Bytes>{GroundFrame(msg::kUploadRequest, {'5', 0}),
                                GroundFrame(msg::kUploadData, {0x41, 0x42}),
                                GroundFrame(msg::kEndOfUpload, {'0'}), GroundFrame(msg::kEndOfSession)}));
  EXPECT_EQ(ReadBytes(f.dir.path() / "setup.dat"), (Bytes{0x41, 0x42}));
  ASSERT_EQ(f.dialogs.messages.size(), 2u);
  EXPECT_EQ(f.dialogs.messages[0].text, kWarning);
  EXPECT_EQ(f.dialogs.messages[0].buttons, DialogButtons::OkCancel);
  EXPECT_EQ(f.dialogs.messages[0].icon, DialogIcon::Exclamation);
  EXPECT_EQ(f.dialogs.messages[1].text, "Communication Successful");
  EXPECT_EQ(f.dialogs.busyDepth, 0);
}

TEST(LinkUpload, MissingOrTooShortFileIsRefused) {
  const std::optional<Bytes> contents[] = {std::nullopt, Bytes{}, Bytes{1}};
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
  f.unit.script({kAck, Bytes{}});
  EXPECT_EQ(UploadLog(f.session).result, 6);
  ASSERT_EQ(f.unit.received.size(), 2u);
  EXPECT_EQ(f.unit.received.back()[3], msg::kUploadData);
  EXPECT_EQ(f.dialogs.texts().back(), "ERR - Communication Failure\nSerial port: in-process");
}

TEST(LinkUpload, CopyThatCannotBeWrittenNeverSendsAnOlderCopy) {
  UploadFixture f;
  f.upFile("HUSK/CUM/cum.up", {1, 2, 3});
  f.program.InstallDir = f.dir.path() / "missing";
  f.state.TypeCode = '4';
  f.dialogs.answerNext(DialogAnswer::Ok);
  EXPECT_EQ(UploadLog(f.session).result, 4);
  EXPECT_TRUE(f.unit.received.empty());
  const auto texts = f.dialogs.texts();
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
    fs::create_symlink(victim, f.program.InstallDir / planted);
    const bool refused = std::string(planted) == "cum.dat";
    if (!refused) f.unit.script({kAck, kAck, kAck, kAck});
    f.state.TypeCode = '4';
    f.dialogs.answerNext(DialogAnswer::Ok);
    EXPECT_EQ(UploadLog(f.session).result, refused ? 4 : 0);
    EXPECT_EQ(ReadBytes(victim), Bytes{'k'});
    EXPECT_TRUE(fs::is_symlink(f.program.InstallDir / planted));
    EXPECT_EQ(f.unit.received.empty(), refused);
    if (refused) EXPECT_NE(f.dialogs.texts()[1].find("is a symbolic link"), std::string::npos);
  }
}

}  // namespace
}  // namespace tavo::test
