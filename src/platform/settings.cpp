/*
 * Reads and writes the program's settings through one owned QSettings in INI format, either the
 * per-user file or a given file. Each getter falls back to a built-in default when a key is absent
 * or unusable, and each setter syncs at once so the file is written before it returns. Drive
 * directories come from the "drives/X" keys, or else from the Wine prefix's dosdevices entries.
 */
#include "platform/settings.h"

#include <QSysInfo>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tavo {

Settings::Settings() : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "tavoground", "tavoground")) {}

Settings::Settings(const QString& iniFile) : settings_(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {}

std::string Settings::serialDevice() const {
  return settings_->value("serial/device", "/dev/ttyS0").toString().toStdString();
}

void Settings::setSerialDevice(const std::string& device) {
  settings_->setValue("serial/device", QString::fromStdString(device));
  settings_->sync();
}

LinkPace Settings::serialPace() const {
  // Any value that ParseLinkPace rejects, such as "xyz", reads as Fixed.
  return ParseLinkPace(settings_->value("serial/pace", "fixed").toString().toStdString()).value_or(LinkPace::Fixed);
}

void Settings::setSerialPace(LinkPace pace) {
  settings_->setValue("serial/pace", QString::fromUtf8(LinkPaceName(pace).data(), static_cast<int>(LinkPaceName(pace).size())));
  settings_->sync();
}

std::optional<std::filesystem::path> Settings::programDirectory() const {
  const QString home = settings_->value("paths/home").toString();
  if (home.isEmpty()) return std::nullopt;
  return std::filesystem::path(home.toStdString());
}

SiteUserFileSecrets Settings::userFileSecrets() const {
  // Read as UTF-8, so that a character beyond ASCII is seen (and refused) rather than
  // turned into '?'.
  const auto word = [this](const char* key) -> std::optional<std::string> {
    // An absent key passes nullopt rather than an empty string to CheckSiteUserFileSecrets.
    if (!settings_->contains(key)) return std::nullopt;
    // An INI value with a comma reads as a list; the word is the whole value.
    const QVariant value = settings_->value(key);
    // QSettings reads "a,b" as the list ["a","b"], and joining it restores "a,b".
    const QString text = value.typeId() == QMetaType::QStringList ? value.toStringList().join(',') : value.toString();
    return text.toStdString();
  };
  return CheckSiteUserFileSecrets(word("users/factoryPassword"), word("users/resetWord"));
}

std::string Settings::fleetServer() const { return settings_->value("fleet/server").toString().trimmed().toStdString(); }

std::string Settings::fleetLaptop() const {
  const QString set = settings_->value("fleet/laptop").toString().trimmed();
  // A blank or all-whitespace value falls back to the host name.
  return set.isEmpty() ? QSysInfo::machineHostName().toStdString() : set.toStdString();
}

FleetLimits Settings::fleetLimits() const {
  FleetLimits limits;
  // A setting that is not a number, or is negative, leaves the default.
  const auto read = [this](const char* key, double& value) {
    bool ok = false;
    const double set = settings_->value(key).toDouble(&ok);
    // A value such as "-2" or "abc" leaves the default in place.
    if (ok && set >= 0) value = set;
  };
  read("fleet/ngMarginFall", limits.ngMarginFall);
  read("fleet/egtMarginFall", limits.egtMarginFall);
  return limits;
}

QString Settings::exeLauncher() const {
  // A present key wins even when it is empty, so an empty value turns the launcher off even when
  // wine is installed.
  if (settings_->contains("programs/exeLauncher")) return settings_->value("programs/exeLauncher").toString();
  return QStandardPaths::findExecutable("wine").isEmpty() ? QString() : QStringLiteral("wine");
}

DriveDirectories Settings::driveDirectories() const {
  QString prefix = qEnvironmentVariable("WINEPREFIX");
  if (prefix.isEmpty()) prefix = QDir::homePath() + "/.wine";
  DriveDirectories drives;
  // For each letter A to Z, a set key wins, and an empty one means no drive. Otherwise the
  // prefix's "c:" style entry is used when it is a directory, resolved to its canonical path.
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const QString key = QString("drives/%1").arg(QChar(letter));
    QString directory;
    if (settings_->contains(key)) {
      directory = settings_->value(key).toString();
    } else {
      const QFileInfo device(prefix + "/dosdevices/" + QChar(letter).toLower() + ":");
      if (device.isDir()) directory = device.canonicalFilePath();
    }
    if (!directory.isEmpty()) drives[letter] = directory.toStdString();
  }
  return drives;
}

std::optional<std::pair<char, std::filesystem::path>> ParseDriveMapping(const QString& text) {
  const qsizetype equals = text.indexOf('=');
  // The '=' must be the second character and the text at least three long: "c=/x" gives 'C' and
  // "/x", while "C=" and "CD=x" give nothing.
  if (equals != 1 || text.size() < 3) return std::nullopt;
  const char letter = text.at(0).toUpper().toLatin1();
  if (letter < 'A' || letter > 'Z') return std::nullopt;
  return std::pair{letter, std::filesystem::path(text.mid(2).toStdString())};
}

std::filesystem::path DefaultProgramDirectory(const std::filesystem::path& executableDir,
                                              const std::filesystem::path& buildBinDir) {
  std::error_code ec;
  // An empty buildBinDir skips the comparison. With an error code passed, a path that cannot be
  // compared counts as not equivalent and leads to the data location.
  if (!buildBinDir.empty() && std::filesystem::equivalent(executableDir, buildBinDir, ec)) return executableDir;
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  return std::filesystem::path(data.toStdString()) / "tavoground";
}

}  // namespace tavo
