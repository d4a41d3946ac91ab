#pragma once
// A log history of ten years of a 50-aircraft fleet (about 1.1 million records), made once and
// kept for later runs: per aircraft 20,000 trend, 1,000 exceedance and fault, 20 data and
// 10 cumulative and setup logs spread over 2015 to 2024.
// The store is kept under a name of its fill: a store of another fill is not reused.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "core/history/sqlite_history_store.h"
#include "core/logs/samples/sample_logs.h"

namespace tavo::bench {

constexpr int kAircraft = 50;
constexpr int kTrendPerAircraft = 20000;  // ten years, about 2,000 a year
constexpr int kExceedancePerAircraft = 1000;
constexpr int kFaultPerAircraft = 1000;
constexpr int kDataPerAircraft = 20;
constexpr int kCumulativeAndSetupPerAircraft = 10;

inline std::string AircraftNumber(int i) {
  std::string number = std::to_string(i + 1);
  return "F" + std::string(3 - std::min<std::size_t>(3, number.size()), '0') + number;
}

// The n-th of `count` moments spread over the ten years 2015 to 2024.
inline LogTimeStamp Spread(int n, int count, std::mt19937& random) {
  const int day = n * 3650 / count;
  LogTimeStamp t;
  t.year = static_cast<std::uint8_t>(15 + day / 365);
  t.month = static_cast<std::uint8_t>(1 + (day % 365) / 31 % 12);
  t.day = static_cast<std::uint8_t>(1 + (day % 365) % 28);
  t.hour = static_cast<std::uint8_t>(random() % 24);
  t.minute = static_cast<std::uint8_t>(random() % 60);
  t.second = static_cast<std::uint8_t>(random() % 60);
  return t;
}

// Trend log n of an aircraft as trends run: the sides alternate, each engine keeps its
// serial, its hours grow and its margins drift slowly with a little scatter.
inline TrendRecord FleetTrendLog(int n, std::mt19937& random) {
  TrendRecord r = SampleTrendRecord(random);
  const int engineLog = n / 2;
  std::uniform_real_distribution<float> scatter(-1.0f, 1.0f);
  r.engineSide = static_cast<std::int16_t>(n % 2);
  r.engineSerial = r.engineSide == 0 ? "PCE-DA0101  " : "PCE-DA0202  ";
  r.engineTso = engineLog * 50;
  r.ngMargin = 3.0f - 0.0002f * static_cast<float>(engineLog) + 0.15f * scatter(random);
  r.egtMargin = 40.0f - 0.003f * static_cast<float>(engineLog) + 1.5f * scatter(random);
  return r;
}

template <class Record, class Make>
HistoryImportFile MakeFile(LogKind kind, int count, std::mt19937& random, Make make) {
  HistoryImportFile file{kind, "generated", "2024-12-31T00:00:00Z", {}};
  for (int n = 0; n < count; ++n) {
    Record r = make(random);
    if constexpr (std::is_same_v<Record, DataLogRecord>) {
      r.window[0].time = Spread(n, count, random);
      r.window[1].time = r.window[0].time;
    } else {
      r.time = Spread(n, count, random);
    }
    file.records.push_back(r.encode());
  }
  return file;
}

inline void FillFleet(HistoryStore& store) {
  std::mt19937 random(1);
  for (int a = 0; a < kAircraft; ++a) {
    std::vector<HistoryImportFile> files;
    files.push_back(MakeFile<TrendRecord>(LogKind::Trend, kTrendPerAircraft, random,
                                          [n = 0](std::mt19937& r) mutable { return FleetTrendLog(n++, r); }));
    files.push_back(MakeFile<ExceedanceRecord>(LogKind::Exceedance, kExceedancePerAircraft, random, SampleExceedanceRecord));
    files.push_back(MakeFile<FaultRecord>(LogKind::Fault, kFaultPerAircraft, random, SampleFaultRecord));
    files.push_back(MakeFile<DataLogRecord>(LogKind::Data, kDataPerAircraft, random, SampleDataLogRecord));
    HistoryImportFile cumulative{LogKind::Cumulative, "generated", "2024-12-31T00:00:00Z", {}};
    HistoryImportFile setup{LogKind::Setup, "generated", "2024-12-31T00:00:00Z", {}};
    for (int n = 0; n < kCumulativeAndSetupPerAircraft; ++n) {
      const SampleLogs logs = GenerateSampleLogs(static_cast<std::uint32_t>(1000 * a + n), {0, 0, 0, 0});
      cumulative.records.push_back(logs.cumulative.encode());
      setup.records.push_back(logs.setup.encode());
    }
    files.push_back(std::move(cumulative));
    files.push_back(std::move(setup));
    store.importFiles(AircraftNumber(a), files);
    std::fprintf(stderr, "\rfilling the store: aircraft %d of %d", a + 1, kAircraft);
  }
  std::fprintf(stderr, "\n");
}

inline std::filesystem::path DefaultFleetHistoryPath() {
  return std::filesystem::temp_directory_path() / "tavo-bench-history" / "fleet-2.sqlite";
}

// Opens the store at `path`, filling it first when it does not hold the whole fleet yet.
inline void EnsureFleetHistory(const std::filesystem::path& path) {
  std::filesystem::create_directories(path.parent_path());
  auto store = OpenSqliteHistoryStore(path);
  if (store->aircraft().size() < kAircraft) FillFleet(*store);
}

}  // namespace tavo::bench
