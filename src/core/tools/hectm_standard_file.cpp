/*
 * Builds the HECTM standard file from a trend log file. Each log is read in turn into `current`
 * and formatted by HectmStandardRecord into one 77-byte line. Its engine serial is noted per side
 * so that SerialsCutAlike can find left and right serials that collide once cut to six characters.
 * The text is written in one piece at the end, even after a failed read.
 */
#include "core/tools/hectm_standard_file.h"

#include <algorithm>

#include "core/logs/common/field_format.h"
#include "core/logs/common/text_report_sink.h"
#include "core/logs/flight/flight_log_file.h"
#include "core/logs/flight/flight_log_loaders.h"
#include "core/logs/flight/flight_values.h"
#include "core/text/ascii_text.h"

namespace tavo {
namespace {

// Right-aligned in `width`: padded with blanks on the left, or cut to its leftmost characters.
void AppendRight(std::string& out, const std::string& text, std::size_t width) {
  if (text.size() < width) out.append(width - text.size(), ' ');
  // append(text, 0, width) copies at most width characters, so "123456" in width 5 gives "12345".
  out.append(text, 0, width);
}

void AppendLeft(std::string& out, std::string_view text, std::size_t width) { out += FixedWidth(text, width); }

constexpr std::size_t kSerialWidth = 6;

// The serial as the record's field holds it: its first six characters before any NUL.
std::string SerialField(std::string_view serial) {
  // The serial is cut to six characters before the NUL search, so a NUL at position 7 has no
  // effect; the result is then brought to exactly six.
  return FixedWidth(TextBeforeNul(serial.substr(0, std::min(serial.size(), kSerialWidth))), kSerialWidth);
}

}  // namespace

void HectmEngineSerials::note(const TrendRecord& trend) {
  // Sets drop repeats, so a serial seen in many logs is noted once per side.
  bySide[trend.engineSide == 0 ? 0 : 1].insert(std::string(TrimBlanks(TextBeforeNul(trend.engineSerial))));
}

std::vector<std::string> SerialsCutAlike(const HectmEngineSerials& serials) {
  std::vector<std::string> lines;
  for (const std::string& left : serials.bySide[0])
    for (const std::string& right : serials.bySide[1])
      if (left != right && SerialField(left) == SerialField(right))
        lines.push_back(left + " (left) and " + right + " (right) are both " +
                        std::string(TrimBlanks(SerialField(left))));
  return lines;
}

std::string HectmStandardRecord(const TrendRecord& t) {
  std::string r;
  r.reserve(kHectmRecordSize);
  r += "H0";
  r += SerialField(t.engineSerial);
  for (int v : {t.time.year, t.time.month, t.time.day}) AppendLeft(r, FormatTwoDigits(v), 2);
  r += "0";
  for (int v : {t.time.hour, t.time.minute}) AppendLeft(r, FormatTwoDigits(v), 2);
  // An engineTso of 123450 gives 1234.5, placed as " 1234.5" in 7 columns.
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
  // The 12-byte trailer completes the record: 2+6+6+1+4+7+5+3+3+5+5+5+5+4+4+12 = 77.
  r += "######I   \r\n";
  return r;
}

LoadResult WriteHectmStandardFile(ProgramState& state, Dialogs& dialogs, TrendRecord& current,
                                  const std::filesystem::path& trendFile, const std::filesystem::path& outFile,
                                  HectmEngineSerials* serials) {
  // The busy scope covers the whole read and the write.
  BusyScope busy(dialogs);
  LoadResult result = ReadTrendLogCount(state, trendFile);
  // A damaged count (below 0) is no trend log at all: no file that looks like an empty one.
  if (state.TrendLogCount < 0) return result;
  LogFileImage file;
  // The image is read only when the count read succeeded, with TrendRecord::kSize bytes per log.
  if (result) result = ReadLogFileImage(trendFile, TrendRecord::kSize, state.TrendLogCount, file);
  std::string text;
  if (result) {
    text.reserve(static_cast<std::size_t>(std::max<int>(state.TrendLogCount, 0)) * kHectmRecordSize);
    // Logs are numbered from 1. TrendLogNumber is updated before each read, so after a failure it
    // names the log that failed.
    for (int n = 1; n <= state.TrendLogCount && result; ++n) {
      state.TrendLogNumber = static_cast<std::int16_t>(n);
      result = ReadLogRecord(file, n, current);
      if (!result) break;
      text += HectmStandardRecord(current);
      if (serials) serials->note(current);
    }
  }
  // The file is written even after a failed read, holding the records before the failure. A write
  // failure replaces any read result.
  if (auto written = WriteReportText(outFile, text, true); !written)
    return LoadResult::failure("HECTM standard file cannot be written:\n" + written.message());
  return result;
}

}  // namespace tavo
