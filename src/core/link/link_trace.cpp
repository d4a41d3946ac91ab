#include "core/link/link_trace.h"

#include <cstdio>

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
  for (std::size_t i = 0; i < frame.size(); ++i) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(frame[i]));
    WriteRecord(trace, {"'"});
    WriteRecord(trace, {hex});
    WriteRecord(trace, {"'"});
    if ((i + 1) % 11 == 0) WriteRecord(trace, {kRecordEnd});
  }
}

void TraceNote(std::ostream& trace, std::string_view note) {
  WriteRecord(trace, {kRecordEnd});
  WriteRecord(trace, {note, kRecordEnd});
}

}  // namespace tavo
