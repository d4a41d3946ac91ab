/*
 * Tests Settings read from an ini file in a temporary directory, where a missing file or key gives
 * the built-in values and unusable words fall back with a refusal text, and tests
 * QtProgramLauncher by starting small shell scripts that record their working directory and
 * arguments in a file. The started programs run detached, so AwaitLines polls for those files
 * instead of waiting on a process. ScopedEnv sets XDG_DATA_HOME or WINEPREFIX only for the test
 * that reads it.
 */
#include "platform/settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/qt_program_launcher.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace tavo {
namespace {

// The lines a started program writes to path, read once the last of them is there (about 3 s at most).
std::vector<std::string> AwaitLines(const std::filesystem::path& path, std::size_t count) {
  // Polls every 10 ms, at most 300 times, rereading the whole file each time because the script
  // may still be writing it.
  std::vector<std::string> lines;
  for (int i = 0; i < 300 && lines.size() < count; ++i) {
    usleep(10000);
    lines.clear();
    std::ifstream in(path);
    for (std::string line; lines.size() < count && std::getline(in, line);) lines.push_back(line);
  }
  // The loop never reads past count lines, so resize only pads with empty strings when lines are
  // missing, and the comparison then shows which ones.
  lines.resize(count);
  return lines;
}

TEST(Settings, DefaultsWhenNothingIsSet) {
  test::TempDir dir;
  // The file does not exist, so every value comes out as its default.
  Settings settings(QString::fromStdString((dir.path() / "empty.ini").string()));
  EXPECT_EQ(settings.serialDevice(), "/dev/ttyS0");
  EXPECT_FALSE(settings.programDirectory());
  EXPECT_EQ(settings.userFileSecrets().secrets.factoryPassword, "ROTOR-900");
  EXPECT_EQ(settings.userFileSecrets().secrets.resetWord, "MARIGOLD");
  EXPECT_TRUE(settings.userFileSecrets().refusals.empty());
  EXPECT_EQ(settings.fleetLimits().ngMarginFall, 1.0);
  EXPECT_EQ(settings.fleetLimits().egtMarginFall, 10.0);
}

TEST(Settings, ReadsTheSiteValues) {
  test::TempDir dir;
  const auto ini = dir.path() / "site.ini";
  std::ofstream(ini) << "[serial]\ndevice=/dev/ttyUSB0\n"
                        "[paths]\nhome=/srv/tavo\n"
                        "[users]\nfactoryPassword=Hangar-7\nresetWord=TULIP\n"
                        "[programs]\nexeLauncher=\n"
                        "[fleet]\nngMarginFall=0.5\negtMarginFall=-3\n";
  Settings settings(QString::fromStdString(ini.string()));
  EXPECT_EQ(settings.serialDevice(), "/dev/ttyUSB0");
  EXPECT_EQ(settings.programDirectory(), std::filesystem::path("/srv/tavo"));
  EXPECT_EQ(settings.userFileSecrets().secrets.factoryPassword, "Hangar-7");
  EXPECT_EQ(settings.userFileSecrets().secrets.resetWord, "TULIP");
  // A key set to nothing yields an empty launcher rather than the default.
  EXPECT_TRUE(settings.exeLauncher().isEmpty());  // set empty: programs start as they are
  EXPECT_EQ(settings.fleetLimits().ngMarginFall, 0.5);
  EXPECT_EQ(settings.fleetLimits().egtMarginFall, 10.0);  // a negative amount keeps the default
}

TEST(Settings, UserFileWordsThatNobodyCouldTypeAreRefused) {
  test::TempDir dir;
  const auto ini = dir.path() / "words.ini";
  // A non-ASCII word and an empty one; a comma does not split a word.
  std::ofstream(ini) << "[users]\nfactoryPassword=\xc3\xa9t\xc3\xa9\nresetWord=\n";
  // The Settings object is a temporary; the returned value outlives it.
  const SiteUserFileSecrets site = Settings(QString::fromStdString(ini.string())).userFileSecrets();
  EXPECT_EQ(site.secrets.factoryPassword, "ROTOR-900");
  EXPECT_EQ(site.secrets.resetWord, "MARIGOLD");
  EXPECT_EQ(site.refusals,
            (std::vector<std::string>{
                "The setting [users] factoryPassword holds characters other than printable ASCII; the built-in word is used instead",
                "The setting [users] resetWord is empty; the built-in word is used instead"}));
  // Writing through a new ofstream truncates the file, so the ini now holds only this resetWord;
  // the comma stays inside the word.
  std::ofstream(ini) << "[users]\nresetWord=A,B\n";
  EXPECT_EQ(Settings(QString::fromStdString(ini.string())).userFileSecrets().secrets.resetWord, "A,B");
}

TEST(Settings, SerialChoiceIsStoredAndAnUnknownPaceReadsAsFixed) {
  test::TempDir dir;
  const auto ini = QString::fromStdString((dir.path() / "port.ini").string());
  EXPECT_EQ(Settings(ini).serialPace(), LinkPace::Fixed);
  {
    // The block ends this Settings before the file is reread, so reread sees only what reached the
    // file.
    Settings settings(ini);
    settings.setSerialDevice("/dev/ttyUSB1");
    settings.setSerialPace(LinkPace::Fast);
  }
  Settings reread(ini);
  EXPECT_EQ(reread.serialDevice(), "/dev/ttyUSB1");
  EXPECT_EQ(reread.serialPace(), LinkPace::Fast);
  // An unrecognised pace string written straight into the store reads back as Fixed.
  reread.raw().setValue("serial/pace", "turbo");
  EXPECT_EQ(reread.serialPace(), LinkPace::Fixed);
}

TEST(Settings, ProgramDirectoryIsTheBuildTreeOrThePerUserDataDirectory) {
  test::TempDir dir;
  const auto build = dir.path() / "build" / "bin";
  std::filesystem::create_directories(build);
  // With the first argument equal to the build directory the result is that directory; with any
  // other, here /usr/bin, it is tavoground under XDG_DATA_HOME.
  EXPECT_EQ(DefaultProgramDirectory(build, build), build);
  test::ScopedEnv dataHome("XDG_DATA_HOME", (dir.path() / "data").string());
  EXPECT_EQ(DefaultProgramDirectory("/usr/bin", build), dir.path() / "data" / "tavoground");
}

TEST(ProgramLauncher, StartsDetachedInTheWorkingDirectory) {
  test::TempDir dir;
  const auto script = dir.path() / "record.sh";
  std::ofstream(script) << "#!/bin/sh\npwd > started.txt\necho \"$@\" >> started.txt\n";
  chmod(script.c_str(), 0755);
  QtProgramLauncher launcher("");
  ASSERT_TRUE(launcher.startDetached(script, {"/E100", "/PW"}, dir.path()));
  // The first line, from pwd, proves the working directory; the second holds the arguments joined
  // by spaces.
  EXPECT_EQ(AwaitLines(dir.path() / "started.txt", 2), (std::vector<std::string>{dir.path().string(), "/E100 /PW"}));
}

TEST(ProgramLauncher, WindowsProgramsGoThroughTheLauncherCommand) {
  test::TempDir dir;
  const auto launcherScript = dir.path() / "fake-wine";
  std::ofstream(launcherScript) << "#!/bin/sh\necho \"$@\" > launched.txt\n";
  chmod(launcherScript.c_str(), 0755);
  // The words after the launcher path come before the program, giving "--quiet <program> /E100".
  QtProgramLauncher launcher(QString::fromStdString(launcherScript.string()) + " --quiet");
  ASSERT_TRUE(launcher.startDetached(dir.path() / "BMSXFER.EXE", {"/E100"}, dir.path()));
  EXPECT_EQ(AwaitLines(dir.path() / "launched.txt", 1),
            std::vector<std::string>{"--quiet " + (dir.path() / "BMSXFER.EXE").string() + " /E100"});
}

TEST(Settings, DriveLettersFromTheSettingsOrTheWinePrefix) {
  test::TempDir dir;
  const auto prefix = dir.path() / "wine";
  std::filesystem::create_directories(prefix / "drive_c");
  std::filesystem::create_directories(prefix / "dosdevices");
  std::filesystem::create_directory_symlink("../drive_c", prefix / "dosdevices" / "c:");
  // The prefix offers C and Z, each as a symlink under dosdevices; C's is relative to dosdevices.
  std::filesystem::create_directory_symlink("/", prefix / "dosdevices" / "z:");
  const auto ini = dir.path() / "site.ini";
  // H is set, Z is set to nothing (no drive), C comes from the prefix.
  std::ofstream(ini) << "[drives]\nH=/srv/hectm\nZ=\n";
  {
    test::ScopedEnv winePrefix("WINEPREFIX", prefix.string());
    // C comes from the prefix, H from the settings, and Z is dropped because the settings set it
    // to nothing, overriding the prefix.
    EXPECT_EQ(Settings(QString::fromStdString(ini.string())).driveDirectories(),
              (DriveDirectories{{'C', prefix / "drive_c"}, {'H', "/srv/hectm"}}));
  }

  // A lowercase letter comes back uppercase.
  EXPECT_EQ(ParseDriveMapping("c=/mnt/usb"), (std::pair<char, std::filesystem::path>{'C', "/mnt/usb"}));
  // Refused: a colon instead of "=", two letters, a digit, an empty path and a missing letter.
  for (const char* wrong : {"C:/mnt", "CD=/x", "1=/x", "C=", "=/x"}) EXPECT_FALSE(ParseDriveMapping(wrong)) << wrong;
}

TEST(ProgramLauncher, NativeProgramsUnderAWindowsNameStartAsTheyAre) {
  test::TempDir dir;
  const auto program = dir.path() / "HCTM_LSF.EXE";
  std::ofstream(program) << "#!/bin/sh\necho native > started.txt\n";
  chmod(program.c_str(), 0755);
  // The launcher path does not exist, so the test passes only if this script under an .EXE name is
  // started directly.
  QtProgramLauncher launcher("/nonexistent/wine");
  ASSERT_TRUE(launcher.startDetached(program, {}, dir.path()));
  EXPECT_EQ(AwaitLines(dir.path() / "started.txt", 1), std::vector<std::string>{"native"});
}

TEST(ProgramLauncher, MissingProgramIsReported) {
  test::TempDir dir;
  QtProgramLauncher launcher("");
  // A program file that does not exist makes startDetached return false.
  EXPECT_FALSE(launcher.startDetached(dir.path() / "nothing-here", {}, dir.path()));
}

}  // namespace
}  // namespace tavo
