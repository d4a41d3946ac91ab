#include "platform/qt_program_launcher.h"

#include <QProcess>
#include <QStringList>

namespace tavo {

bool QtProgramLauncher::startDetached(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                      const std::filesystem::path& workingDirectory) {
  QStringList args;
  for (const auto& argument : arguments) args << QString::fromStdString(argument);
  QString command = QString::fromStdString(program.string());

  const QString extension = QString::fromStdString(program.extension().string()).toLower();
  const bool windowsProgram = extension == ".exe" || extension == ".bat";
  if (windowsProgram && !exeLauncher_.trimmed().isEmpty()) {
    QStringList launcher = QProcess::splitCommand(exeLauncher_);
    args.prepend(command);
    args = launcher.mid(1) + args;
    command = launcher.front();
  }
  return QProcess::startDetached(command, args, QString::fromStdString(workingDirectory.string()));
}

}  // namespace tavo
