/*
 * Keeps one table of the six log kinds and answers every question about a kind from it. It gives a
 * kind's entry, its directory and file names inside an aircraft directory, and the kind that a
 * stem or file name stands for. Names are matched without regard to letter case, and paths are
 * built from each row's stem.
 */
#include "core/history/log_kind.h"

#include <array>
#include <cctype>
#include <cstdint>

#include "core/logs/cumulative/cumulative_record.h"
#include "core/logs/flight/data_log_record.h"
#include "core/logs/flight/exceedance_record.h"
#include "core/logs/flight/fault_record.h"
#include "core/logs/flight/trend_record.h"
#include "core/logs/setup/setup_record.h"
#include "core/text/ascii_text.h"

namespace tavo {
namespace {

// InfoOf indexes this array by the enum's value, so the rows must stay in the order of LogKind's
// numbers.
constexpr std::array<LogKindInfo, kLogKindCount> kKinds = {{
    {LogKind::Data, "data", "Data Logs", DataLogRecord::kSize, true, kMaxDataLogs},
    {LogKind::Exceedance, "xcd", "Exceedance Logs", ExceedanceRecord::kSize, true, INT16_MAX},
    {LogKind::Fault, "fault", "Fault Logs", FaultRecord::kSize, true, INT16_MAX},
    {LogKind::Trend, "trend", "Trend Logs", TrendRecord::kSize, true, INT16_MAX},
    {LogKind::Cumulative, "cum", "Cumulative Log", CumulativeRecord::kSize, false, 1},
    {LogKind::Setup, "setup", "Setup Log", SetupRecord::kSize, false, 1},
}};

}  // namespace

std::span<const LogKindInfo> LogKinds() { return kKinds; }

const LogKindInfo& InfoOf(LogKind kind) { return kKinds[static_cast<std::size_t>(kind)]; }

// Trend gives "HUSK/trend".
std::string AircraftLogDirPath(LogKind kind) { return "HUSK/" + std::string(InfoOf(kind).name); }

std::string AircraftLogFileName(LogKind kind, std::string_view extension) {
  return std::string(InfoOf(kind).name) + std::string(extension);
}

// No dot is added, so the extension carries its own: (Trend, ".dn") gives "HUSK/trend/trend.dn".
std::string AircraftLogFilePath(LogKind kind, std::string_view extension) {
  return AircraftLogDirPath(kind) + "/" + AircraftLogFileName(kind, extension);
}

std::optional<LogKind> LogKindNamed(std::string_view name) {
  for (const auto& info : kKinds)
    if (EqualIgnoringCase(info.name, name)) return info.kind;
  return std::nullopt;
}

std::optional<LogKind> LogKindOfFileName(std::string_view fileName) {
  // Splits at the last dot, so "data.old.dn" has the stem "data.old" and names no kind.
  const auto dot = fileName.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const auto kind = LogKindNamed(fileName.substr(0, dot));
  if (!kind) return std::nullopt;
  const std::string_view extension = fileName.substr(dot + 1);
  // Every kind accepts ".dn" and ".bak". ".up" is accepted only for kinds without a count:
  // "CUM.UP" gives Cumulative, while "trend.up" gives nothing.
  if (EqualIgnoringCase(extension, "dn") || EqualIgnoringCase(extension, "bak")) return kind;
  if (EqualIgnoringCase(extension, "up") && !InfoOf(*kind).counted) return kind;
  return std::nullopt;
}

}  // namespace tavo
