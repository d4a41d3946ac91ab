/*
 * Picks the target file of a text report, either the aircraft's standard file or the chosen output
 * path, and passes the text to WriteReportText. Each failure becomes a LoadResult message, and a
 * success records the path written.
 */
#include "core/logs/common/log_text_file.h"

#include "core/logs/common/text_report_sink.h"
#include "core/shell/safe_path.h"

namespace tavo {

LoadResult WriteLogTextFile(const ProgramState& state, std::string_view standardFile, bool useStandardPath,
                            bool startNew, const std::string& text) {
  fs::path path;
  if (useStandardPath) {
    if (state.AircraftDir.empty()) return LoadResult::failure("No aircraft is chosen for the text file.");
    auto resolved = ResolveInside(state.AircraftDir, standardFile);
    // An empty result from ResolveInside means the name was refused, and it is reported with the
    // name given.
    if (!resolved) return LoadResult::failure("Text file name is not valid:\n" + std::string(standardFile));
    path = *resolved;
  } else {
    if (state.TextOutputPath.empty()) return LoadResult::failure("No text output file is chosen.");
    path = state.TextOutputPath;
  }
  if (auto written = WriteReportText(path, text, startNew); !written)
    return LoadResult::failure("Text file cannot be written:\n" + written.message());
  LoadResult result = LoadResult::success();
  // The path is recorded so the caller can tell the user where the text went.
  result.written = path.string();
  return result;
}

}  // namespace tavo
