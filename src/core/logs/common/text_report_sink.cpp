/*
 * Renders report lines to text through the column writer and writes the result to disk, either as
 * a fresh file or appended to an existing one. Each step's failure is returned at once, naming the
 * file.
 */
#include "core/logs/common/text_report_sink.h"


namespace tavo {

void TextReportSink::line(const ReportLine& line) {
  writer_.place(std::span<const ReportItem>(line.items));
  if (!line.open) writer_.endLine();
}

void TextReportSink::lineOfPieces(std::span<const ReportPiece> items, bool open, bool, bool) {
  // Bold and underline mean nothing in a text file and are dropped. The pieces go straight to the
  // writer without being gathered into a ReportLine first.
  writer_.place(items);
  if (!open) writer_.endLine();
}

FileWriteResult OpenNewTextFile(const std::filesystem::path& path, OutputFile& file) {
  if (IsSymbolicLink(path)) return {path, std::string(kSymbolicLinkRefusal)};
  std::error_code ec;
  std::filesystem::remove(path, ec);  // a missing file is fine; an unwritable one fails at the open
  return file.open(path, OutputFile::Mode::CreateNew);
}

FileWriteResult WriteReportText(const std::filesystem::path& path, const std::string& text, bool startNew) {
  OutputFile file;
  // Appending opens the existing file as it stands. Only startNew removes it and refuses a
  // symbolic link.
  auto opened = startNew ? OpenNewTextFile(path, file) : file.open(path, OutputFile::Mode::Append);
  if (!opened) return opened;
  if (auto written = file.write(text); !written) return written;
  return file.close();
}

}  // namespace tavo
