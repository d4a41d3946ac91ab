#include "platform/qt_program_launcher.h"

#include <QFile>
#include <QProcess>
#include <QStringList>

namespace tavo {
namespace {

// A program of this machine (an ELF executable or a script) under a Windows name, such as a
// stand-in for the HECTM software: it starts as it is, not through the launcher.
bool IsNativeProgram(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray start = file.read(4);
  return start.startsWith("\x7f" "ELF") || start.startsWith("#!");
}

}  // namespace

bool QtProgramLauncher::startDetached(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                      const std::filesystem::path& workingDirectory) {
  QStringList args;
  for (const auto& argument : arguments) args << QString::fromStdString(argument);
  QString command = QString::fromStdString(program.string());

  const QString extension = QString::fromStdString(program.extension().string()).toLower();
  const bool windowsProgram = extension == ".exe" || extension == ".bat";
  if (windowsProgram && !exeLauncher_.trimmed().isEmpty() && !IsNativeProgram(command)) {
    QStringList launcher = QProcess::splitCommand(exeLauncher_);
    args.prepend(command);
    args = launcher.mid(1) + args;
    command = launcher.front();
  }
  return QProcess::startDetached(command, args, QString::fromStdString(workingDirectory.string()));
}

}  // namespace tavo
