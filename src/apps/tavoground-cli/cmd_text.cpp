// text: the all-logs text run of one aircraft into an output directory.

#include <filesystem>
#include <system_error>

#include "cli.h"
#include "core/logs/current_logs.h"
#include "core/logs/flight/all_log_texts.h"

namespace tavo::cli {
namespace {

int RunText(Invocation& invocation) {
  if (invocation.args.size() != 2) throw UsageError{"text needs AIRCRAFT_DIR and OUT_DIR"};
  const std::filesystem::path aircraftDir = invocation.args[0];
  const std::filesystem::path outDir = invocation.args[1];
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  if (!std::filesystem::is_directory(outDir, ec)) {
    invocation.dialogs.message("Output directory cannot be created: " + outDir.string());
    return kExitFileError;
  }
  CurrentLogs logs;
  const bool found =
      WriteAllLogTexts(invocation.state, invocation.dialogs, aircraftDir, outDir,
                       {logs.data, logs.exceedance, logs.fault, logs.trend, logs.cumulative, logs.setup});
  return found ? kExitOk : kExitFileError;
}

const CommandRegistration registration{{
    "text",
    "text AIRCRAFT_DIR OUT_DIR   writes data.txt, xcd.txt, fault.txt, trend.txt, cum.txt and\n"
    "      setup.txt of every log of the aircraft; status 3 when no log of any type is found",
    RunText,
}};

}  // namespace
}  // namespace tavo::cli
