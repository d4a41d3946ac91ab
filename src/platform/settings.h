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
#include "core/shell/user_file.h"

namespace tavo {

class Settings {
 public:
  // The user's settings: ~/.config/tavoground/tavoground.ini on Linux.
  Settings();
  // Settings kept in one INI file (tests, or a site-wide file).
  explicit Settings(const QString& iniFile);

  // "serial/device": the serial line to the unit; default /dev/ttyS0.
  std::string serialDevice() const;
  // "paths/home": the program directory (user file, aircraft database, raw downloads);
  // nothing when unset, then DefaultProgramDirectory is used.
  std::optional<std::filesystem::path> programDirectory() const;
  // "users/factoryPassword" (default ROTOR-900) and "users/resetWord" (default MARIGOLD).
  UserFileSecrets userFileSecrets() const;
  // "programs/exeLauncher": the command that starts ".EXE" and ".BAT" programs; default
  // "wine" when it is installed, otherwise none (the program is started as it is).
  QString exeLauncher() const;

  // "fleet/ngMarginFall" (default 1.0) and "fleet/egtMarginFall" (default 10.0): how far a
  // margin may fall over an engine's last trend logs before the fleet overview flags it.
  FleetLimits fleetLimits() const;

  QSettings& raw() { return *settings_; }

 private:
  std::unique_ptr<QSettings> settings_;
};

// The program directory when neither an option nor the settings name one: the program's own
// directory when it runs from the build tree `buildBinDir`, otherwise (an installed program,
// whose directory is read-only) the per-user data directory $XDG_DATA_HOME/tavoground, by
// default ~/.local/share/tavoground.
std::filesystem::path DefaultProgramDirectory(const std::filesystem::path& executableDir,
                                              const std::filesystem::path& buildBinDir = TAVO_BUILD_BIN_DIR);

}  // namespace tavo
