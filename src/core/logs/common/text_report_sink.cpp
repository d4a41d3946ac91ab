#include "core/logs/common/text_report_sink.h"

#include <fstream>

namespace tavo {

void TextReportSink::line(const ReportLine& line) {
  writer_.place(std::span<const ReportItem>(line.items));
  if (!line.open) writer_.endLine();
}

void TextReportSink::lineOfPieces(std::span<const ReportPiece> items, bool open, bool, bool) {
  writer_.place(items);
  if (!open) writer_.endLine();
}

bool WriteReportText(const std::filesystem::path& path, const std::string& text, bool startNew) {
  std::ofstream out(path, std::ios::binary | (startNew ? std::ios::trunc : std::ios::app));
  if (!out) return false;
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  return !out.fail();
}

}  // namespace tavo
