#include "core/tools/hectm_standard_file.h"

#include "core/logs/common/field_format.h"
#include "core/logs/common/text_report_sink.h"
#include "core/logs/flight/flight_log_file.h"
#include "core/logs/flight/flight_log_loaders.h"
#include "core/logs/flight/flight_values.h"

namespace tavo {
namespace {

// Right-aligned in `width`: padded with blanks on the left, or cut to its leftmost characters.
void AppendRight(std::string& out, const std::string& text, std::size_t width) {
  if (text.size() < width) out.append(width - text.size(), ' ');
  out.append(text, 0, width);
}

void AppendLeft(std::string& out, std::string_view text, std::size_t width) { out += FixedWidth(text, width); }

}  // namespace

std::string HectmStandardRecord(const TrendRecord& t) {
  std::string r;
  r.reserve(kHectmRecordSize);
  r += "H0";
  AppendLeft(r, TextBeforeNul(t.engineSerial.substr(0, 6)), 6);
  for (int v : {t.time.year, t.time.month, t.time.day}) AppendLeft(r, FormatTwoDigits(v), 2);
  r += "0";
  for (int v : {t.time.hour, t.time.minute}) AppendLeft(r, FormatTwoDigits(v), 2);
  AppendRight(r, FormatDecimals(t.engineTso / 100.0, 1), 7);
  AppendRight(r, std::to_string(t.pressureAltitude), 5);
  AppendRight(r, std::to_string(t.oat), 3);
  r += "000";
  AppendRight(r, FormatDecimals(t.torque, 1), 5);
  AppendRight(r, FormatDecimals(t.np, 1), 5);
  AppendRight(r, FormatDecimals(t.ng, 1), 5);
  AppendRight(r, FormatDecimals(MarginAfterCut(t.ngMargin), 1), 5);
  AppendRight(r, FormatDecimals(t.egt, 0), 4);
  AppendRight(r, FormatDecimals(MarginAfterCut(t.egtMargin), 0), 4);
  r += "######I   \r\n";
  return r;
}

LoadResult WriteHectmStandardFile(ProgramState& state, Dialogs& dialogs, TrendRecord& current,
                                  const std::filesystem::path& trendFile, const std::filesystem::path& outFile) {
  BusyScope busy(dialogs);
  LoadResult result = ReadTrendLogCount(state, trendFile);
  // A negative count is no trend log at all: no file that looks like an empty one.
  if (result && state.TrendLogCount < 0)
    return LoadResult::failure("The trend log file holds no valid log count (" +
                               std::to_string(state.TrendLogCount) + "):\n" + trendFile.string());
  LogFileImage file;
  if (result) result = ReadLogFileImage(trendFile, TrendRecord::kSize, state.TrendLogCount, file);
  std::string text;
  if (result) {
    text.reserve(static_cast<std::size_t>(std::max<int>(state.TrendLogCount, 0)) * kHectmRecordSize);
    for (int n = 1; n <= state.TrendLogCount && result; ++n) {
      state.TrendLogNumber = static_cast<std::int16_t>(n);
      result = ReadLogRecord(file, n, current);
      if (result) text += HectmStandardRecord(current);
    }
  }
  if (auto written = WriteReportText(outFile, text, true); !written)
    return LoadResult::failure("HECTM standard file cannot be written:\n" + written.message());
  return result;
}

}  // namespace tavo
