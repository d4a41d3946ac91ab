#pragma once
// Starts outside programs detached through QProcess. Windows programs (".EXE", ".BAT") go
// through the configured launcher command (for example "wine"), the program and its
// arguments following the launcher's own words; a native program under such a name (an ELF
// executable or a "#!" script) starts as it is.

#include <QString>

#include "core/shell/program_launcher.h"

namespace tavo {

class QtProgramLauncher : public ProgramLauncher {
 public:
  explicit QtProgramLauncher(QString exeLauncher) : exeLauncher_(std::move(exeLauncher)) {}

  bool startDetached(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                     const std::filesystem::path& workingDirectory) override;

 private:
  QString exeLauncher_;
};

}  // namespace tavo
