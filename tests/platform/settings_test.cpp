#include "platform/settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/qt_program_launcher.h"
#include "support/temp_dir.h"

namespace tavo {
namespace {

TEST(Settings, DefaultsWhenNothingIsSet) {
  test::TempDir dir;
  Settings settings(QString::fromStdString((dir.path() / "empty.ini").string()));
  EXPECT_EQ(settings.serialDevice(), "/dev/ttyS0");
  EXPECT_FALSE(settings.programDirectory());
  EXPECT_EQ(settings.userFileSecrets().factoryPassword, "ROTOR-900");
  EXPECT_EQ(settings.userFileSecrets().resetWord, "MARIGOLD");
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
  EXPECT_EQ(settings.userFileSecrets().factoryPassword, "Hangar-7");
  EXPECT_EQ(settings.userFileSecrets().resetWord, "TULIP");
  EXPECT_TRUE(settings.exeLauncher().isEmpty());  // set empty: programs start as they are
  EXPECT_EQ(settings.fleetLimits().ngMarginFall, 0.5);
  EXPECT_EQ(settings.fleetLimits().egtMarginFall, 10.0);  // a negative amount keeps the default
}

TEST(Settings, SerialChoiceIsStoredAndAnUnknownPaceReadsAsFixed) {
  test::TempDir dir;
  const auto ini = QString::fromStdString((dir.path() / "port.ini").string());
  EXPECT_EQ(Settings(ini).serialPace(), LinkPace::Fixed);
  {
    Settings settings(ini);
    settings.setSerialDevice("/dev/ttyUSB1");
    settings.setSerialPace(LinkPace::Fast);
  }
  Settings reread(ini);
  EXPECT_EQ(reread.serialDevice(), "/dev/ttyUSB1");
  EXPECT_EQ(reread.serialPace(), LinkPace::Fast);
  reread.raw().setValue("serial/pace", "turbo");
  EXPECT_EQ(reread.serialPace(), LinkPace::Fixed);
}

TEST(Settings, ProgramDirectoryIsTheBuildTreeOrThePerUserDataDirectory) {
  test::TempDir dir;
  const auto build = dir.path() / "build" / "bin";
  std::filesystem::create_directories(build);
  EXPECT_EQ(DefaultProgramDirectory(build, build), build);
  const QByteArray saved = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", QByteArray::fromStdString((dir.path() / "data").string()));
  EXPECT_EQ(DefaultProgramDirectory("/usr/bin", build), dir.path() / "data" / "tavoground");
  if (saved.isNull())
    qunsetenv("XDG_DATA_HOME");
  else
    qputenv("XDG_DATA_HOME", saved);
}

TEST(ProgramLauncher, StartsDetachedInTheWorkingDirectory) {
  test::TempDir dir;
  const auto script = dir.path() / "record.sh";
  std::ofstream(script) << "#!/bin/sh\npwd > started.txt\necho \"$@\" >> started.txt\n";
  chmod(script.c_str(), 0755);
  QtProgramLauncher launcher("");
  ASSERT_TRUE(launcher.startDetached(script, {"/E100", "/PW"}, dir.path()));
  std::string where, arguments;
  for (int i = 0; i < 300 && arguments.empty(); ++i) {
    usleep(10000);
    std::ifstream in(dir.path() / "started.txt");
    std::getline(in, where);
    std::getline(in, arguments);
  }
  EXPECT_EQ(where, dir.path().string());
  EXPECT_EQ(arguments, "/E100 /PW");
}

TEST(ProgramLauncher, WindowsProgramsGoThroughTheLauncherCommand) {
  test::TempDir dir;
  const auto launcherScript = dir.path() / "fake-wine";
  std::ofstream(launcherScript) << "#!/bin/sh\necho \"$@\" > launched.txt\n";
  chmod(launcherScript.c_str(), 0755);
  QtProgramLauncher launcher(QString::fromStdString(launcherScript.string()) + " --quiet");
  ASSERT_TRUE(launcher.startDetached(dir.path() / "BMSXFER.EXE", {"/E100"}, dir.path()));
  std::string line;
  for (int i = 0; i < 300 && line.empty(); ++i) {
    usleep(10000);
    std::ifstream in(dir.path() / "launched.txt");
    std::getline(in, line);
  }
  EXPECT_EQ(line, "--quiet " + (dir.path() / "BMSXFER.EXE").string() + " /E100");
}

TEST(Settings, DriveLettersFromTheSettingsOrTheWinePrefix) {
  test::TempDir dir;
  const auto prefix = dir.path() / "wine";
  std::filesystem::create_directories(prefix / "drive_c");
  std::filesystem::create_directories(prefix / "dosdevices");
  std::filesystem::create_directory_symlink("../drive_c", prefix / "dosdevices" / "c:");
  std::filesystem::create_directory_symlink("/", prefix / "dosdevices" / "z:");
  const auto ini = dir.path() / "site.ini";
  // H is set, Z is set to nothing (no drive), C comes from the prefix.
  std::ofstream(ini) << "[drives]\nH=/srv/hectm\nZ=\n";
  const QByteArray saved = qgetenv("WINEPREFIX");
  qputenv("WINEPREFIX", QByteArray::fromStdString(prefix.string()));
  const DriveDirectories drives = Settings(QString::fromStdString(ini.string())).driveDirectories();
  if (saved.isNull())
    qunsetenv("WINEPREFIX");
  else
    qputenv("WINEPREFIX", saved);
  EXPECT_EQ(drives, (DriveDirectories{{'C', prefix / "drive_c"}, {'H', "/srv/hectm"}}));

  EXPECT_EQ(ParseDriveMapping("c=/mnt/usb"), (std::pair<char, std::filesystem::path>{'C', "/mnt/usb"}));
  for (const char* wrong : {"C:/mnt", "CD=/x", "1=/x", "C=", "=/x"}) EXPECT_FALSE(ParseDriveMapping(wrong)) << wrong;
}

TEST(ProgramLauncher, NativeProgramsUnderAWindowsNameStartAsTheyAre) {
  test::TempDir dir;
  const auto program = dir.path() / "HCTM_LSF.EXE";
  std::ofstream(program) << "#!/bin/sh\necho native > started.txt\n";
  chmod(program.c_str(), 0755);
  QtProgramLauncher launcher("/nonexistent/wine");
  ASSERT_TRUE(launcher.startDetached(program, {}, dir.path()));
  std::string line;
  for (int i = 0; i < 300 && line.empty(); ++i) {
    usleep(10000);
    std::ifstream in(dir.path() / "started.txt");
    std::getline(in, line);
  }
  EXPECT_EQ(line, "native");
}

TEST(ProgramLauncher, MissingProgramIsReported) {
  test::TempDir dir;
  QtProgramLauncher launcher("");
  EXPECT_FALSE(launcher.startDetached(dir.path() / "nothing-here", {}, dir.path()));
}

}  // namespace
}  // namespace tavo
