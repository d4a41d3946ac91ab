#include "core/link/link_trace.h"

#include <string>

namespace tavo {
namespace {

constexpr std::string_view kRecordEnd = "\r\n";

void WriteRecord(std::ostream& out, std::initializer_list<std::string_view> fields) {
  bool first = true;
  for (std::string_view field : fields) {
    if (!first) out << ',';
    out << '"' << field << '"';
    first = false;
  }
  out << kRecordEnd;
}

}  // namespace

void TraceFrame(std::ostream& trace, std::string_view title,
                std::span<const std::uint8_t> frame) {
  WriteRecord(trace, {kRecordEnd});
  WriteRecord(trace, {title, kRecordEnd});
  WriteRecord(trace, {"-----------------------", kRecordEnd});
  // Each byte is three records: "'", its hexadecimal digits (no leading zero), "'". Built in
  // one string per frame: the trace is written for every frame of a session.
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string records;
  records.reserve(frame.size() * 20);
  for (std::size_t i = 0; i < frame.size(); ++i) {
    records += "\"'\"\r\n\"";
    if (frame[i] >= 0x10) records += kDigits[frame[i] >> 4];
    records += kDigits[frame[i] & 0x0F];
    records += "\"\r\n\"'\"\r\n";
    if ((i + 1) % 11 == 0) records += "\"\r\n\"\r\n";
  }
  trace << records;
}

void TraceNote(std::ostream& trace, std::string_view note) {
  WriteRecord(trace, {kRecordEnd});
  WriteRecord(trace, {note, kRecordEnd});
}

}  // namespace tavo
