/*
 * Builds the sentence a view shows when a flight log file yields no log, either from a given count
 * or from a count read afresh from the file.
 */
#include "core/logs/flight/empty_log_file.h"

#include "core/logs/common/log_file_read.h"

namespace tavo {

// The checks run in order: zero, negative, above maxLogs (only when maxLogs > 0), then a general
// case. For example, ("data", 7, 5) gives "This file holds 7 logs; a data log file holds 1 to 5."
std::string EmptyLogFileReason(std::string_view kind, std::int16_t storedCount, int maxLogs) {
  const std::string count = std::to_string(storedCount);
  if (storedCount == 0) return "This file holds no logs.";
  if (storedCount < 0) return "This file is damaged: its log count reads " + count + ".";
  if (maxLogs > 0 && storedCount > maxLogs)
    return "This file holds " + count + " logs; a " + std::string(kind) + " log file holds 1 to " +
           std::to_string(maxLogs) + ".";
  return "This file holds " + count + " logs, but none could be shown.";
}

std::string EmptyLogFileReason(std::string_view kind, const std::filesystem::path& path, int maxLogs) {
  std::int16_t count = 0;
  // A count that can't be read gets its own message, and no count checks are made.
  if (!ReadLogCount(path, count)) return "This file's log count cannot be read.";
  return EmptyLogFileReason(kind, count, maxLogs);
}

}  // namespace tavo
