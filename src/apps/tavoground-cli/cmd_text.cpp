// text: the all-logs text run of one aircraft into an output directory.

#include <filesystem>
#include <system_error>

#include "cli.h"
#include "core/logs/current_logs.h"
#include "core/logs/flight/all_log_texts.h"

namespace tavo::cli {
namespace {

// Both paths are positional and required: the aircraft directory to read and the directory the
// texts go to.
struct TextOptions {
  std::filesystem::path aircraftDir;
  std::filesystem::path outDir;
};

void DeclareText(CLI::App& command, TextOptions& options) {
  command.add_option("AIRCRAFT_DIR", options.aircraftDir, "the aircraft's directory")->required();
  command.add_option("OUT_DIR", options.outDir, "where data.txt, xcd.txt, fault.txt, trend.txt, cum.txt, setup.txt go")->required();
}

int RunText(Invocation& invocation, const TextOptions& options) {
  std::error_code ec;
  // An error from create_directories is ignored; the is_directory test that follows decides, so a
  // directory that already exists is accepted.
  std::filesystem::create_directories(options.outDir, ec);
  if (!std::filesystem::is_directory(options.outDir, ec)) {
    invocation.dialogs.message("Output directory cannot be created: " + options.outDir.string());
    return kExitFileError;
  }
  CurrentLogs logs;
  // A fresh CurrentLogs is made per run, and its six logs are passed in the same order as the text
  // files the help names.
  const auto result =
      WriteAllLogTexts(invocation.state, invocation.dialogs, options.aircraftDir, options.outDir,
                       {logs.data, logs.exceedance, logs.fault, logs.trend, logs.cumulative, logs.setup});
  // kExitOk only when at least something was written and no text file was left unwritten.
  return result.written && result.unwritten.empty() ? kExitOk : kExitFileError;
}

const CommandRegistration registration{
    "text",
    "writes the text files of all an aircraft's logs (status 3: no text file written, or one that could not be "
    "written)",
    {kExitOk, kExitUsage, kExitFileError}, DeclareText, RunText};

}  // namespace
}  // namespace tavo::cli
