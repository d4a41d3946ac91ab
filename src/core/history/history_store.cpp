/*
 * Holds the upload-file test and the default lastDownloadedAt, which scans every record of the
 * aircraft.
 */
#include "core/history/history_store.h"

#include "core/text/ascii_text.h"

namespace tavo {

bool IsUploadFileSource(std::string_view source) {
  return source.size() >= 3 && ToUpperAscii(source.substr(source.size() - 3)) == ".UP";
}

std::optional<std::string> HistoryStore::lastDownloadedAt(std::string_view aircraft) const {
  HistoryQuery all;
  all.aircraft = aircraft;
  std::optional<std::string> latest;
  for (const HistoryRecord& record : query(all).records)
    if (!IsUploadFileSource(record.source) && (!latest || record.downloadedAt > *latest)) latest = record.downloadedAt;
  return latest;
}

}  // namespace tavo
