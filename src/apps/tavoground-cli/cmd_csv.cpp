// csv: every log of a log file as comma-separated values.

#include <string>

#include "cli.h"
#include "core/export/log_csv.h"

namespace tavo::cli {
namespace {

// Both fields are required positional arguments, so a missing one is a usage error before RunCsv
// runs.
struct CsvOptions {
  std::string logFile;
  std::string outFile;
};

void DeclareCsv(CLI::App& command, CsvOptions& options) {
  command.add_option("LOG_FILE", options.logFile, "the log file (data, xcd, fault, trend, cum or setup; .dn, .bak, .up)")
      ->required();
  command.add_option("OUT_CSV", options.outFile, "the CSV file to write")->required();
}

int RunCsv(Invocation& invocation, const CsvOptions& options) {
  // A LoadResult that tests false carries the reason. It is shown once and gives status 3; success
  // prints nothing.
  if (const LoadResult result = WriteLogFileCsv(options.logFile, options.outFile); !result) {
    invocation.dialogs.message(result.message);
    return kExitFileError;
  }
  return kExitOk;
}

// Registers "csv" with only the success, usage and file-error codes.
const CommandRegistration registration{"csv", "writes every log of a log file as CSV (RFC 4180, UTF-8)",
                                       {kExitOk, kExitUsage, kExitFileError}, DeclareCsv, RunCsv};

}  // namespace
}  // namespace tavo::cli
