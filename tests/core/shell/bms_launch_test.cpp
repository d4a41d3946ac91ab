/*
 * Tests RunBmsLaunch with a fake serial port that counts closes and a launcher that records each
 * start request instead of starting a process. The fixture puts both BMS programs, spelled in
 * different cases, into the program directory and selects aircraft "AB CD". Per the tests, that
 * makes AircraftName "AB". The tests check the confirmation question, closing the port, copying
 * both programs into the aircraft's BMS directory, the arguments for each user level and the
 * single failure message.
 */
#include "core/shell/bms_launch.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/link/serial_port.h"
#include "core/shell/aircraft_selection.h"
#include "core/shell/startup.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace tavo {
namespace {

// The port starts open, so a close by the launch shows up in closes. Data calls do nothing.
class FakePort : public SerialPort {
 public:
  PortOpenResult open() override {
    open_ = true;
    return PortOpenResult::Opened;
  }
  void close() override {
    open_ = false;
    ++closes;
  }
  bool isOpen() const override { return open_; }
  void write(std::span<const std::uint8_t>) override {}
  std::size_t bytesAvailable() override { return 0; }
  std::vector<std::uint8_t> readAll() override { return {}; }
  bool takeLineError() override { return false; }
  std::string name() const override { return "fake"; }
  bool open_ = true;
  int closes = 0;
};

// Records each start request and returns succeed, which a test sets to false to simulate a start
// that fails.
class RecordingLauncher : public ProgramLauncher {
 public:
  bool startDetached(const fs::path& program, const std::vector<std::string>& arguments,
                     const fs::path& workingDirectory) override {
    calls.push_back({program, arguments, workingDirectory});
    return succeed;
  }
  struct Call {
    fs::path program;
    std::vector<std::string> arguments;
    fs::path workingDirectory;
  };
  std::vector<Call> calls;
  bool succeed = true;
};

class BmsLaunch : public ::testing::Test {
 protected:
  BmsLaunch() {
    PrepareProgramDirectory(state, dir.path());
    std::ofstream(dir.path() / "BMSXFER.EXE") << "xfer";
    // The load program's source is spelled in lower case here, yet the copy is expected as
    // BMSLOAD.EXE.
    std::ofstream(dir.path() / "bmsload.exe") << "load";
    SelectAircraft(state, "AB CD");
  }
  test::TempDir dir;
  ProgramState state;
  test::ScriptedDialogs dialogs;
  FakePort port;
  RecordingLauncher launcher;
};

TEST_F(BmsLaunch, CopiesBothProgramsAndStartsTheTransferProgram) {
  fs::create_directories(state.AircraftDbRoot / "AB" / "BMS");  // AircraftName is "AB"
  // Level 2 gets only "/E100". The next test shows that level 3 adds "/PW".
  state.CurrentUserLevel = 2;
  EXPECT_EQ(RunBmsLaunch(state, dialogs, &port, launcher), BmsLaunchResult::Started);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "Activate the Chadwick-Helmuth BMS Software\n\nContinue?");
  EXPECT_EQ(dialogs.messages[0].buttons, DialogButtons::OkCancel);
  EXPECT_EQ(dialogs.messages[0].icon, DialogIcon::Question);
  EXPECT_EQ(port.closes, 1);
  const fs::path bms = state.AircraftDbRoot / "AB" / "BMS";
  EXPECT_TRUE(fs::exists(bms / "BMSXFER.EXE"));
  EXPECT_TRUE(fs::exists(bms / "BMSLOAD.EXE"));
  ASSERT_EQ(launcher.calls.size(), 1u);
  EXPECT_EQ(launcher.calls[0].program, bms / "BMSXFER.EXE");
  EXPECT_EQ(launcher.calls[0].arguments, std::vector<std::string>{"/E100"});
  EXPECT_EQ(launcher.calls[0].workingDirectory, bms);
}

TEST_F(BmsLaunch, SysAdminGetsThePasswordSwitchAndCopiesAreOverwritten) {
  // An existing lower-case bms directory holds an old copy. The launch is expected to reuse that
  // directory and overwrite the copy.
  fs::create_directories(state.AircraftDbRoot / "AB" / "bms");
  std::ofstream(state.AircraftDbRoot / "AB" / "bms" / "bmsxfer.exe") << "old";
  state.CurrentUserLevel = 3;
  EXPECT_EQ(RunBmsLaunch(state, dialogs, &port, launcher), BmsLaunchResult::Started);
  ASSERT_EQ(launcher.calls.size(), 1u);
  EXPECT_EQ(launcher.calls[0].arguments, (std::vector<std::string>{"/E100", "/PW"}));
  std::ifstream copy(state.AircraftDbRoot / "AB" / "bms" / "bmsxfer.exe");
  std::string content;
  // Reading with >> takes one word, which is enough here because "xfer" has no blanks.
  copy >> content;
  EXPECT_EQ(content, "xfer");
}

TEST_F(BmsLaunch, CancelDoesNothing) {
  dialogs.answerNext(DialogAnswer::Cancel);
  EXPECT_EQ(RunBmsLaunch(state, dialogs, &port, launcher), BmsLaunchResult::Cancelled);
  // Cancel is answered before the port is closed or any copy or start is made.
  EXPECT_EQ(port.closes, 0);
  EXPECT_TRUE(launcher.calls.empty());
}

TEST_F(BmsLaunch, MissingBmsDirectoryOrProgramOrFailedStartSaysCannotFind) {
  // "AB CD" has a BMS directory, but AircraftName "AB" has none.
  EXPECT_EQ(RunBmsLaunch(state, dialogs, &port, launcher), BmsLaunchResult::Failed);
  EXPECT_EQ(dialogs.texts().back(), "Cannot find BMSXFER.EXE file");
  EXPECT_EQ(port.closes, 1);  // the port was closed before

  fs::create_directories(state.AircraftDbRoot / "AB" / "BMS");
  // With no port given and the load program missing at its source, the launch fails with the same
  // message.
  fs::remove(dir.path() / "bmsload.exe");
  EXPECT_EQ(RunBmsLaunch(state, dialogs, nullptr, launcher), BmsLaunchResult::Failed);
  EXPECT_EQ(dialogs.texts().back(), "Cannot find BMSXFER.EXE file");
  EXPECT_TRUE(launcher.calls.empty());

  std::ofstream(dir.path() / "BMSLOAD.EXE") << "load";
  // Both programs are present again, so only the failed start makes this case fail.
  launcher.succeed = false;
  EXPECT_EQ(RunBmsLaunch(state, dialogs, nullptr, launcher), BmsLaunchResult::Failed);
  EXPECT_EQ(dialogs.texts().back(), "Cannot find BMSXFER.EXE file");
}

TEST_F(BmsLaunch, NoAircraftChosenFails) {
  // With no aircraft name there is no BMS directory to copy into.
  state.AircraftName.clear();
  EXPECT_EQ(RunBmsLaunch(state, dialogs, &port, launcher), BmsLaunchResult::Failed);
  EXPECT_EQ(dialogs.texts().back(), "Cannot find BMSXFER.EXE file");
}

}  // namespace
}  // namespace tavo
