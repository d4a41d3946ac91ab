#pragma once
// Starting another program without waiting for it (the BMS and HECTM software). The GUI
// starts it detached through QProcess, ".EXE" files through a configurable launcher such as
// wine; tests record the calls.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tavo {

// The drive letters under which outside programs are looked for ("C:\Htrend\HCTM_LSF.EXE"),
// each mapped to a directory of this machine; upper-case letters, unmapped ones absent.
using DriveDirectories = std::map<char, std::filesystem::path>;

class ProgramLauncher {
 public:
  virtual ~ProgramLauncher() = default;
  // Starts `program` with `arguments` in `workingDirectory`, detached; the caller does not
  // wait for it. True when the program was started.
  virtual bool startDetached(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                             const std::filesystem::path& workingDirectory) = 0;
};

}  // namespace tavo
