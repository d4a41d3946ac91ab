#pragma once
// Seeded, reproducible logs of every type with plausible values, for the simulated unit,
// the demo, the benchmarks and tests: the same seed and counts always give the same bytes.

#include <cstdint>
#include <filesystem>
#include <random>
#include <vector>

#include "core/logs/cumulative/cumulative_record.h"
#include "core/logs/flight/data_log_record.h"
#include "core/logs/flight/exceedance_record.h"
#include "core/logs/flight/fault_record.h"
#include "core/logs/flight/trend_record.h"
#include "core/logs/setup/setup_record.h"

namespace tavo {

struct SampleLogCounts {
  int data = 5;
  int xcd = 10;
  int fault = 10;
  int trend = 10;
};

struct SampleLogs {
  std::vector<DataLogRecord> data;
  std::vector<ExceedanceRecord> xcd;
  std::vector<FaultRecord> fault;
  std::vector<TrendRecord> trend;
  CumulativeRecord cumulative;
  SetupRecord setup;
};

// One aircraft's logs: the flight logs carry one aircraft number and one pair of engine
// serial numbers; exceedance codes come from the type table with thresholds to match.
SampleLogs GenerateSampleLogs(std::uint32_t seed, const SampleLogCounts& counts = {});

DataLogRecord SampleDataLogRecord(std::mt19937& random);
ExceedanceRecord SampleExceedanceRecord(std::mt19937& random);
FaultRecord SampleFaultRecord(std::mt19937& random);
TrendRecord SampleTrendRecord(std::mt19937& random);

// Writes the six files as a download leaves them in the program directory:
// DIR/{data,xcd,fault,trend}.dn (count, then records) and DIR/{cum,setup}.dn (the record).
// False when a file cannot be written.
bool WriteSampleLogFiles(const SampleLogs& logs, const std::filesystem::path& dir);

// Writes the same six files into an aircraft's HUSK directories (HUSK/data/data.dn, ...),
// creating the directories that are missing.
bool WriteSampleLogsToAircraft(const SampleLogs& logs, const std::filesystem::path& aircraftDir);

}  // namespace tavo
