#include "platform/settings.h"

#include <QStandardPaths>

namespace tavo {

Settings::Settings() : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "tavoground", "tavoground")) {}

Settings::Settings(const QString& iniFile) : settings_(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {}

std::string Settings::serialDevice() const {
  return settings_->value("serial/device", "/dev/ttyS0").toString().toStdString();
}

std::optional<std::filesystem::path> Settings::programDirectory() const {
  const QString home = settings_->value("paths/home").toString();
  if (home.isEmpty()) return std::nullopt;
  return std::filesystem::path(home.toStdString());
}

UserFileSecrets Settings::userFileSecrets() const {
  UserFileSecrets secrets;
  // The user file holds 8-bit characters, as the login entries give them.
  if (settings_->contains("users/factoryPassword"))
    secrets.factoryPassword = settings_->value("users/factoryPassword").toString().toLatin1().toStdString();
  if (settings_->contains("users/resetWord"))
    secrets.resetWord = settings_->value("users/resetWord").toString().toLatin1().toStdString();
  return secrets;
}

FleetLimits Settings::fleetLimits() const {
  FleetLimits limits;
  // A setting that is not a number, or is negative, leaves the default.
  const auto read = [this](const char* key, double& value) {
    bool ok = false;
    const double set = settings_->value(key).toDouble(&ok);
    if (ok && set >= 0) value = set;
  };
  read("fleet/ngMarginFall", limits.ngMarginFall);
  read("fleet/egtMarginFall", limits.egtMarginFall);
  return limits;
}

QString Settings::exeLauncher() const {
  if (settings_->contains("programs/exeLauncher")) return settings_->value("programs/exeLauncher").toString();
  return QStandardPaths::findExecutable("wine").isEmpty() ? QString() : QStringLiteral("wine");
}

std::filesystem::path DefaultProgramDirectory(const std::filesystem::path& executableDir,
                                              const std::filesystem::path& buildBinDir) {
  std::error_code ec;
  if (!buildBinDir.empty() && std::filesystem::equivalent(executableDir, buildBinDir, ec)) return executableDir;
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  return std::filesystem::path(data.toStdString()) / "tavoground";
}

}  // namespace tavo
