#pragma once
// The six log types as the history store and the CSV export name them: the number the
// display chooser uses (0 data .. 5 setup), the short name of their files ("data", "xcd",
// ...), the record size and whether the file starts with a log count.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tavo {

enum class LogKind { Data = 0, Exceedance = 1, Fault = 2, Trend = 3, Cumulative = 4, Setup = 5 };
inline constexpr std::size_t kLogKindCount = 6;

struct LogKindInfo {
  LogKind kind;
  std::string_view name;   // file stem: "data", "xcd", "fault", "trend", "cum", "setup"
  std::string_view title;  // "Data Logs", for messages and listings
  std::size_t recordSize;
  bool counted;            // the file starts with a 16-bit log count
  int maxCount;            // the most logs a file holds; a larger count is no count at all
};

std::span<const LogKindInfo> LogKinds();
const LogKindInfo& InfoOf(LogKind kind);

// Where an aircraft directory keeps a file of `kind`: "HUSK/<name>/<name><extension>".
std::string AircraftLogFilePath(LogKind kind, std::string_view extension);
// Its two parts: the type's directory in an aircraft directory ("HUSK/trend") and the file's
// name in it ("trend.dn").
std::string AircraftLogDirPath(LogKind kind);
std::string AircraftLogFileName(LogKind kind, std::string_view extension);

// The kind named `name` ("trend"), compared without regard to letter case.
std::optional<LogKind> LogKindNamed(std::string_view name);

// The kind of a log file by its name: "<stem>.dn", "<stem>.bak" or "<stem>.up" (the upload
// files exist for the cumulative and setup logs only), without regard to letter case.
std::optional<LogKind> LogKindOfFileName(std::string_view fileName);

}  // namespace tavo
