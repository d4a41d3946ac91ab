#include "core/fleet/fleet_csv.h"

#include <cstdio>

#include "core/logs/common/field_format.h"
#include "core/logs/flight/flight_values.h"

namespace tavo {
namespace {

std::string Slope(const std::optional<double>& value) { return value ? FormatDecimals(*value, 2) : std::string(); }

// Margins by the margin rule of the trend views.
std::string MarginText(const std::optional<double>& value) {
  return value ? FormatMargin(static_cast<float>(*value)) : std::string();
}

}  // namespace

std::string IsoUtcText(LogInstant at) {
  using namespace std::chrono;
  const auto day = floor<days>(at);
  const year_month_day date{day};
  const hh_mm_ss time{at - day};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02ld:%02ld:%02ldZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<long>(time.hours().count()), static_cast<long>(time.minutes().count()),
                static_cast<long>(time.seconds().count()));
  return text;
}

namespace {

std::string Iso(const std::optional<LogInstant>& at) { return at ? IsoUtcText(*at) : std::string(); }

std::string Quoted(const std::string& cell) {
  if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
  std::string quoted = "\"";
  for (char c : cell) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

void AppendLine(std::string& csv, const std::vector<std::string>& cells) {
  for (std::size_t k = 0; k < cells.size(); ++k) {
    if (k > 0) csv += ',';
    csv += Quoted(cells[k]);
  }
  csv += "\r\n";
}

}  // namespace

const std::vector<std::string>& FleetColumnHeadings() {
  static const std::vector<std::string> kHeadings{
      "Aircraft",         "Flags",             "Last Download",     "Data Logs",         "Exceedance Logs",   "Fault Logs",
      "Trend Logs",       "Exceedances Last Download", "Exceedances 30 Days",
      "L Ng Margin",      "L Ng Slope/100h",   "L EGT Margin",      "L EGT Slope/100h",
      "R Ng Margin",      "R Ng Slope/100h",   "R EGT Margin",      "R EGT Slope/100h"};
  return kHeadings;
}

std::vector<std::string> FleetRowCells(const FleetRow& row) {
  // The flags next to the aircraft: what needs attention is seen without scrolling.
  std::vector<std::string> cells{row.aircraft, row.flags, Iso(row.lastDownload)};
  for (int count : row.logCounts) cells.push_back(std::to_string(count));
  cells.push_back(std::to_string(row.exceedancesInLastDownload));
  cells.push_back(std::to_string(row.exceedancesInLast30Days));
  for (const EngineState& engine : row.engines)
    for (const MarginState& margin : engine.margins) {
      cells.push_back(MarginText(margin.latest));
      cells.push_back(Slope(margin.slopePer100Hours));
    }
  return cells;
}

std::string FleetCsv(const std::vector<FleetRow>& rows) {
  std::string csv;
  AppendLine(csv, FleetColumnHeadings());
  for (const FleetRow& row : rows) AppendLine(csv, FleetRowCells(row));
  return csv;
}

}  // namespace tavo
