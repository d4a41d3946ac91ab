#pragma once
// The program's settings (QSettings): the serial device, the program directory override, the
// two built-in words of the user file and the launcher for ".EXE" programs. Every setting has
// a built-in default, so the program runs without any.

#include <QSettings>
#include <QString>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/fleet/fleet_overview.h"
#include "core/link/link_pace.h"
#include "core/shell/program_launcher.h"
#include "core/shell/site_secrets.h"

namespace tavo {

class Settings {
 public:
  // The user's settings: ~/.config/tavoground/tavoground.ini on Linux.
  Settings();
  // Settings kept in one INI file (tests, or a site-wide file).
  explicit Settings(const QString& iniFile);

  // "serial/device": the serial line to the unit; default /dev/ttyS0.
  std::string serialDevice() const;
  void setSerialDevice(const std::string& device);
  // "serial/pace": "fixed" (the default, also for any other value) or "fast".
  LinkPace serialPace() const;
  void setSerialPace(LinkPace pace);
  // "paths/home": the program directory (user file, aircraft database, raw downloads);
  // nothing when unset, then DefaultProgramDirectory is used.
  std::optional<std::filesystem::path> programDirectory() const;
  // "users/factoryPassword" (default ROTOR-900) and "users/resetWord" (default MARIGOLD), with
  // a message for each one refused (CheckSiteUserFileSecrets).
  SiteUserFileSecrets userFileSecrets() const;
  // "programs/exeLauncher": the command that starts ".EXE" and ".BAT" programs; default
  // "wine" when it is installed, otherwise none (the program is started as it is).
  QString exeLauncher() const;

  // "drives/C" and the other letters: the directory each drive letter of the HECTM programs
  // stands for. A letter not set is the drive of that letter in the Wine prefix ($WINEPREFIX,
  // else ~/.wine) when one exists; a letter set to nothing is no drive.
  DriveDirectories driveDirectories() const;

  // "fleet/ngMarginFall" (default 1.0) and "fleet/egtMarginFall" (default 10.0): how far a
  // margin may fall over an engine's last trend logs before the fleet overview flags it.
  FleetLimits fleetLimits() const;

  // "fleet/server": the fleet server's address (a libpq URL or key=value string, never with a
  // password); empty for none. "fleet/laptop": this laptop's name on the server; default the
  // machine's host name.
  std::string fleetServer() const;
  std::string fleetLaptop() const;

  QSettings& raw() { return *settings_; }

 private:
  std::unique_ptr<QSettings> settings_;
};

// A "--drive" value "C=DIR": the drive letter (upper case) and its directory; nothing when the
// text is not of that form.
std::optional<std::pair<char, std::filesystem::path>> ParseDriveMapping(const QString& text);

// The program directory when neither an option nor the settings name one: the program's own
// directory when it runs from the build tree `buildBinDir`, otherwise (an installed program,
// whose directory is read-only) the per-user data directory $XDG_DATA_HOME/tavoground, by
// default ~/.local/share/tavoground.
std::filesystem::path DefaultProgramDirectory(const std::filesystem::path& executableDir,
                                              const std::filesystem::path& buildBinDir = TAVO_BUILD_BIN_DIR);

}  // namespace tavo
