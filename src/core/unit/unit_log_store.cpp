/*
 * Holds each type's logs with its capacity and wrap flag, answers the count request, and fills a
 * store from a directory's .dn files and kept uploads. Record sizes, capacities and file names
 * come from three tables indexed by type 0..5, and every lookup uses .at, so a type outside 0..5
 * throws std::out_of_range. LoadUnitLogs and AddKeptUploads both go through add, so a file holding
 * more records than the capacity leaves only the newest.
 */
#include "core/unit/unit_log_store.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>

#include "core/logs/cumulative/cumulative_record.h"
#include "core/logs/flight/data_log_record.h"
#include "core/logs/flight/exceedance_record.h"
#include "core/logs/flight/fault_record.h"
#include "core/logs/flight/flight_log_file.h"
#include "core/logs/flight/trend_record.h"
#include "core/logs/setup/setup_record.h"

namespace tavo {

namespace {
constexpr std::array<std::size_t, kUnitLogTypes> kRecordSizes = {
    DataLogRecord::kSize, ExceedanceRecord::kSize, FaultRecord::kSize,
    TrendRecord::kSize,   CumulativeRecord::kSize, SetupRecord::kSize};
// Data holds 5 logs and the other flight types 100 each; cumulative and setup hold one, so adding
// either replaces the old log.
constexpr std::array<std::size_t, kUnitLogTypes> kCapacities = {5, 100, 100, 100, 1, 1};
constexpr std::array<const char*, kUnitLogTypes> kFileNames = {"data.dn", "xcd.dn",  "fault.dn",
                                                               "trend.dn", "cum.dn", "setup.dn"};
// Types 0..3 are the only ones with a wrap flag and a count prefix in their file.
bool IsFlightType(int type) { return type < 4; }
}  // namespace

std::size_t UnitRecordSize(int type) { return kRecordSizes.at(type); }
std::size_t UnitLogCapacity(int type) { return kCapacities.at(type); }
std::string UnitLogFileName(int type) { return kFileNames.at(type); }

void UnitLogStore::add(int type, Log log) {
  auto& logs = logs_.at(type);
  // When the type is full, the oldest log is dropped first, so the size never exceeds capacity.
  if (logs.size() == UnitLogCapacity(type)) logs.erase(logs.begin());
  logs.push_back(std::move(log));
  // e.g. the fifth data log sets the flag, and it stays set until erase.
  if (IsFlightType(type) && logs.size() == UnitLogCapacity(type)) wrapped_[type] = true;
}

void UnitLogStore::erase(int type) {
  logs_.at(type).clear();
  wrapped_.at(type) = false;
}

const UnitLogStore::Log& UnitLogStore::log(int type, std::size_t index) const {
  // A shared empty log for indices past the end, so a reference can always be returned.
  static const Log kNone;
  const auto& logs = logs_.at(type);
  return index < logs.size() ? logs[index] : kNone;
}

std::array<std::uint8_t, 8> UnitLogStore::countAnswer() const {
  std::array<std::uint8_t, 8> answer{};
  for (int type = 0; type < 4; ++type) {
    // Clamped to fit in one byte.
    answer[2 * type] = static_cast<std::uint8_t>(std::min<std::size_t>(count(type), 255));
    answer[2 * type + 1] = wrapped(type) ? 1 : 0;
  }
  return answer;
}

namespace {

// The bytes of `path`; nothing when it does not exist.
std::optional<std::vector<std::uint8_t>> ReadIfThere(const std::filesystem::path& path) {
  if (!std::filesystem::exists(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  // A file that exists but cannot be opened is an error rather than an empty type.
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return std::vector<std::uint8_t>{std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

// Any type other than 4 gives "setup.up".
std::string UnitUploadFileName(int type) { return type == 4 ? "cum.up" : "setup.up"; }

bool IsUploadableLog(int type, const std::vector<std::uint8_t>& log) {
  // Only the exact record size counts as whole; shorter or longer uploads are refused.
  return (type == 4 || type == 5) && log.size() == UnitRecordSize(type);
}

void AddKeptUploads(UnitLogStore& store, const std::filesystem::path& dir) {
  // A missing file, or one of the wrong size, leaves the store's log as it was.
  for (const int type : {4, 5})
    if (const auto bytes = ReadIfThere(dir / UnitUploadFileName(type)); bytes && IsUploadableLog(type, *bytes))
      store.add(type, *bytes);
}

UnitLogStore LoadUnitLogs(const std::filesystem::path& dir) {
  UnitLogStore store;
  for (int type = 0; type < kUnitLogTypes; ++type) {
    const auto read = ReadIfThere(dir / UnitLogFileName(type));
    if (!read) continue;
    const std::vector<std::uint8_t>& bytes = *read;

    const std::size_t size = UnitRecordSize(type);
    std::size_t offset = 0;
    std::size_t wanted = 1;
    if (IsFlightType(type)) {
      // A file shorter than the count prefix leaves the type empty.
      if (bytes.size() < kLogCountSize) continue;
      // A little-endian signed 16-bit count; a negative count reads no records.
      const int count = static_cast<std::int16_t>(bytes[0] | (bytes[1] << 8));
      wanted = static_cast<std::size_t>(std::max(count, 0));
      offset = kLogCountSize;
    }
    // Stops at the count or at the last whole record, whichever comes first; cumulative and setup
    // read one record from offset 0.
    for (std::size_t n = 0; n < wanted && offset + size <= bytes.size(); ++n, offset += size)
      store.add(type, {bytes.begin() + offset, bytes.begin() + offset + size});
  }
  return store;
}

}  // namespace tavo
