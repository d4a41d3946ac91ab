/*
 * Turns fleet rows into text cells and a CSV document. FleetRowCells lays out one row in the order
 * of FleetColumnHeadings. FleetCsv writes the heading row, then one row per aircraft, through
 * AppendCsvRow. Missing values become empty cells rather than zeros.
 */
#include "core/fleet/fleet_csv.h"

#include "core/export/csv_writer.h"
#include "core/logs/common/field_format.h"
#include "core/logs/common/iso_date_time.h"
#include "core/logs/flight/flight_values.h"

namespace tavo {
namespace {

std::string Slope(const std::optional<double>& value) { return value ? FormatDecimals(*value, 2) : std::string(); }

// Margins by the margin rule of the trend views.
std::string MarginText(const std::optional<double>& value) {
  return value ? FormatMargin(static_cast<float>(*value)) : std::string();
}

std::string Iso(const std::optional<LogInstant>& at) { return at ? IsoUtcText(*at) : std::string(); }

}  // namespace

const std::vector<std::string>& FleetColumnHeadings() {
  // These headings must follow the order in which FleetRowCells pushes its cells; a change to
  // either needs the same change in the other.
  static const std::vector<std::string> kHeadings{
      "Aircraft",         "Flags",             "Last Download",     "Downloaded by",     "Data Logs",         "Exceedance Logs",   "Fault Logs",
      "Trend Logs",       "Exceedances Last Download", "Exceedances 30 Days",
      "L Ng Margin",      "L Ng Slope/100h",   "L EGT Margin",      "L EGT Slope/100h",
      "R Ng Margin",      "R Ng Slope/100h",   "R EGT Margin",      "R EGT Slope/100h"};
  return kHeadings;
}

std::vector<std::string> FleetRowCells(const FleetRow& row) {
  // The flags next to the aircraft: what needs attention is seen without scrolling.
  std::vector<std::string> cells{row.aircraft, row.flags, Iso(row.lastDownload), row.downloadedBy};
  // One cell per entry of logCounts, in array order, matching the Data, Exceedance, Fault and
  // Trend headings.
  for (int count : row.logCounts) cells.push_back(std::to_string(count));
  cells.push_back(std::to_string(row.exceedancesInLastDownload));
  cells.push_back(std::to_string(row.exceedancesInLast30Days));
  // Engine 0 then 1 and margin 0 (Ng) then 1 (EGT), each as margin then slope, give the column
  // order L Ng, L EGT, R Ng, R EGT.
  for (const EngineState& engine : row.engines)
    for (const MarginState& margin : engine.margins) {
      cells.push_back(MarginText(margin.latest));
      cells.push_back(Slope(margin.slopePer100Hours));
    }
  return cells;
}

std::string FleetCsv(const std::vector<FleetRow>& rows) {
  std::string csv;
  AppendCsvRow(csv, FleetColumnHeadings());
  for (const FleetRow& row : rows) AppendCsvRow(csv, FleetRowCells(row));
  return csv;
}

}  // namespace tavo
