#pragma once
// The download session: ask the unit for its log counts, fetch all logs or the logs of
// one type into raw files in the program directory, have the unit erase them (unless told
// not to), and put each type's file into the aircraft's directory, keeping the previous
// copy as a backup. One result message is shown at the end.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "core/link/link_session.h"

namespace tavo {

// Selection code for all log types.
inline constexpr std::uint8_t kAllLogs = '7';

struct DownloadOutcome {
  std::int16_t result = 0;  // link result code
  // Raw files fetched but not copied into the aircraft directory; they stay in the program
  // directory until the next download of their type.
  std::vector<std::filesystem::path> notCopied;
};

// Downloads the type with code `selection` ('0'..'5'), or every type for kAllLogs.
DownloadOutcome DownloadLogs(LinkSession& link, std::uint8_t selection);

// Fetches the logs of one type into its raw file and, for flight logs, asks the unit to
// erase them. `count` and `wrap` are the unit's count byte and wrap flag for the type.
void DownloadLogType(LinkSession& link, std::uint8_t type, std::uint8_t count, std::uint8_t wrap);

}  // namespace tavo
