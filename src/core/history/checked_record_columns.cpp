/*
 * Builds SQL text for reading record rows. CheckedText wraps a column in a CASE that yields NULL
 * unless the value is text short enough, and CheckedRecordColumns assembles the record's five
 * checked columns once.
 */
#include "core/history/checked_record_columns.h"

#include "core/history/log_kind.h"

namespace tavo {

std::string CheckedText(const std::string& column, int longest) {
  return "CASE WHEN typeof(" + column + ") = 'text' AND length(" + column + ") <= " + std::to_string(longest) +
         " THEN " + column + " END";
}

const std::string& CheckedRecordColumns() {
  static const std::string columns = [] {
    // A kind not in LogKinds matches no WHEN, so the size is NULL and so are the bytes.
    std::string size = "CASE r.kind";
    for (const LogKindInfo& info : LogKinds())
      size += " WHEN " + std::to_string(static_cast<int>(info.kind)) + " THEN " + std::to_string(info.recordSize);
    size += " END";
    return "r.kind, " + CheckedText("r.recorded_at", kLongestTimeText) +
           ", r.source_id, CASE WHEN typeof(r.bytes) = 'blob' AND length(r.bytes) = " + size +
           " THEN r.bytes END, typeof(r.recorded_at) <> 'null' AND (typeof(r.recorded_at) <> 'text' OR "
           "length(r.recorded_at) > " +
           std::to_string(kLongestTimeText) + ")";
  }();
  return columns;
}

}  // namespace tavo
