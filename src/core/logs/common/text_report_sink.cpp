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

std::ofstream OpenNewTextFile(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);  // a missing file is fine; an unwritable one fails at the open
  return std::ofstream(path, std::ios::binary | std::ios::trunc);
}

bool WriteReportText(const std::filesystem::path& path, const std::string& text, bool startNew) {
  std::ofstream out = startNew ? OpenNewTextFile(path) : std::ofstream(path, std::ios::binary | std::ios::app);
  if (!out) return false;
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  return !out.fail();
}

}  // namespace tavo
