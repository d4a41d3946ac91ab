// hectm: the HECTM standard file of a trend log file (no program is started).

#include <string>

#include "cli.h"
#include "core/tools/hectm_standard_file.h"

namespace tavo::cli {
namespace {

// Two required positional arguments: the trend log file to read and the file to write.
struct HectmOptions {
  std::string trendFile;
  std::string outFile;
};

void DeclareHectm(CLI::App& command, HectmOptions& options) {
  command.add_option("TREND_FILE", options.trendFile, "the trend log file")->required();
  command.add_option("OUT_FILE", options.outFile, "the HECTM standard file to write")->required();
}

int RunHectm(Invocation& invocation, const HectmOptions& options) {
  // A fresh TrendRecord, passed to WriteHectmStandardFile along with the program's state and
  // dialogs.
  TrendRecord current;
  const auto result =
      WriteHectmStandardFile(invocation.state, invocation.dialogs, current, options.trendFile, options.outFile);
  // A false result carries the reason. It is shown once and gives status 3; success prints
  // nothing.
  if (!result) {
    invocation.dialogs.message(result.message);
    return kExitFileError;
  }
  return kExitOk;
}

// Registers "hectm" with only the success, usage and file-error codes.
const CommandRegistration registration{"hectm", "writes the HECTM standard file of a trend log file",
                                       {kExitOk, kExitUsage, kExitFileError}, DeclareHectm, RunHectm};

}  // namespace
}  // namespace tavo::cli
