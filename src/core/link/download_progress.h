#pragma once
// What the download screen shows beside its gauges: the logs of each type received so far
// out of those asked for ("37 / 100"), and for the whole download the time elapsed and an
// estimate of the time left. It follows the session through the gauge values it reports and
// the unit's log counts, as the session itself works them out.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/link/link_pace.h"

namespace tavo {

class DownloadProgress {
 public:
  // `selection`: a type code '0'..'5', or '7' for all logs.
  DownloadProgress(std::uint8_t selection, LinkPace pace, std::int64_t startMs);

  // The unit's log counts are known (the count query has ended): which types will be fetched
  // and how many logs of each.
  void plan(const std::array<std::uint8_t, 8>& logCounts);
  bool planned() const { return planned_; }

  // A gauge moved to `percent`.
  void update(std::string_view gauge, double percent);

  // Logs asked for and received for the type at `index` (0 data .. 5 setup); nothing for a
  // type that is not fetched.
  std::optional<int> asked(std::size_t index) const;
  int received(std::size_t index) const { return received_.at(index); }

  std::int64_t elapsedMs(std::int64_t nowMs) const { return nowMs - startMs_; }
  // Time left: the line time the remaining logs need at this pace, scaled by how the logs
  // received so far compared with their own estimate. Nothing until the plan is known.
  std::optional<std::int64_t> leftMs(std::int64_t nowMs) const;

 private:
  double estimateMs(std::size_t index, int logs) const;

  std::uint8_t selection_;
  LinkPace pace_;
  std::int64_t startMs_;
  bool planned_ = false;
  std::array<int, 6> asked_{};  // 0: not fetched
  std::array<int, 6> received_{};
};

// "m:ss", or "h:mm:ss" from an hour on.
std::string FormatDuration(std::int64_t ms);

}  // namespace tavo
