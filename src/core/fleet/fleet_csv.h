#pragma once
// The fleet overview as CSV (RFC 4180: comma-separated, quoted where needed, CR LF line
// ends), one row per aircraft under a heading row; times in ISO 8601 UTC.

#include <string>
#include <vector>

#include "core/fleet/fleet_overview.h"

namespace tavo {

// The column headings, shared by the overview's table and its CSV file.
const std::vector<std::string>& FleetColumnHeadings();

// The cells of one row, in heading order; numbers as the table shows them, a cell empty
// where there is no value.
std::vector<std::string> FleetRowCells(const FleetRow& row);

std::string FleetCsv(const std::vector<FleetRow>& rows);

}  // namespace tavo
