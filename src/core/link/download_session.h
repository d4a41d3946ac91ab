#pragma once
// The download session: ask the unit for its log counts, fetch all logs or the logs of
// one type into raw files in the program directory, put each type's file into the
// aircraft's directory (keeping the previous copy as a backup), add its logs to the log
// history and only then have the unit erase them (unless told not to). The unit forgets
// what it erased, so a log is never asked to be erased before it is on disk in the aircraft
// and in the history (or noted for it), a copy or backup is never replaced before its logs
// are in the history, and a raw file that may hold erased logs is never deleted. A user's
// stop ends the session within one receive: the type being received is neither stored nor
// erased, and since the unit still holds all its logs, what had arrived of it is removed.
// One account is shown at the end.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "core/files/safe_file.h"
#include "core/link/aircraft_identity.h"
#include "core/link/download_account.h"
#include "core/link/link_session.h"

namespace tavo {

// Selection code for all log types.
inline constexpr std::uint8_t kAllLogs = '7';

struct DownloadOutcome {
  std::int16_t result = 0;  // link result code; 5 after a failed write
  // Files that could not be written, with the reason; the session stopped at the first.
  std::vector<FileWriteResult> failedWrites;
  // Raw files of unfinished downloads, moved beside the aircraft's copies.
  std::vector<std::filesystem::path> recovered;
  // Types the unit reported more logs of than it can hold, without its wrap flag: nothing of
  // them was fetched, stored or erased.
  std::vector<std::string_view> impossibleCounts;
  // Each type the session took on (a type without logs in the unit, or with a count it cannot
  // hold, is not among them).
  std::vector<TypeOutcome> types;
  // Types stored in the aircraft whose logs could neither go into the history nor be noted
  // for it: they were not erased in the unit, and the session stopped.
  std::vector<std::string_view> notInHistory;
  // Whose logs the unit holds, and what the user answered about another aircraft's.
  AircraftCheck aircraft;
};

// The file in the program directory that keeps the unit's count answer when it reported a
// count it cannot hold.
inline constexpr std::string_view kImpossibleCountsFileName = "unit-counts.raw";

// Downloads the type with code `selection` ('0'..'5'), or every type for kAllLogs.
DownloadOutcome DownloadLogs(LinkSession& link, std::uint8_t selection);

// Fetches the logs of one type into its raw file, stores the file in the aircraft and, for
// flight logs, asks the unit to erase them. `count` and `wrap` are the unit's count byte and
// wrap flag for the type. What went wrong with files is added to `outcome`.
void DownloadLogType(LinkSession& link, std::uint8_t type, std::uint8_t count, std::uint8_t wrap,
                     DownloadOutcome& outcome);

}  // namespace tavo
