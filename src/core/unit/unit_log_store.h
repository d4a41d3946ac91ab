#pragma once
// The logs a simulated unit holds: per log type (0 data, 1 exceedance, 2 fault, 3 trend,
// 4 cumulative, 5 setup) the records oldest first, with the count and wrap flag the unit
// reports. A full store of a flight log type sets its wrap flag, and further logs push the
// oldest out.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tavo {

inline constexpr int kUnitLogTypes = 6;

// Record size and capacity of a log type (0..5), and its file name ("data.dn", ...).
std::size_t UnitRecordSize(int type);
std::size_t UnitLogCapacity(int type);
std::string UnitLogFileName(int type);

class UnitLogStore {
 public:
  using Log = std::vector<std::uint8_t>;

  void add(int type, Log log);
  void erase(int type);

  std::size_t count(int type) const { return logs_.at(type).size(); }
  bool wrapped(int type) const { return wrapped_.at(type); }
  // Log `index` (0-based, oldest first); empty when there is no such log.
  const Log& log(int type, std::size_t index) const;

  // The eight bytes of the count answer: (count, wrap flag) for data, exceedance, fault, trend.
  std::array<std::uint8_t, 8> countAnswer() const;

 private:
  std::array<std::vector<Log>, kUnitLogTypes> logs_;
  std::array<bool, kUnitLogTypes> wrapped_{};
};

// Upload file names in a unit's store directory: "cum.up" and "setup.up" (types 4 and 5).
std::string UnitUploadFileName(int type);

// True when `log` is a whole cumulative or setup log (type 4 or 5), which the unit takes as
// its own when it is uploaded.
bool IsUploadableLog(int type, const std::vector<std::uint8_t>& log);

// Makes the uploads kept in `dir` (cum.up, setup.up), where they hold a whole log, the
// cumulative and setup logs of `store`. Throws std::runtime_error when such a file exists but
// cannot be read.
void AddKeptUploads(UnitLogStore& store, const std::filesystem::path& dir);

// Logs from the files of a directory: {data,xcd,fault,trend}.dn as a 16-bit count followed
// by the records (at most the count, and only whole records), {cum,setup}.dn as one record.
// A missing file leaves its type empty. Throws std::runtime_error when a file exists but
// cannot be read.
UnitLogStore LoadUnitLogs(const std::filesystem::path& dir);

}  // namespace tavo
