/*
 * Tracks the logs asked for and received per type for the download screen, and estimates the time
 * left. plan must run once the counts are known; until then asked and leftMs give nothing. update
 * turns each gauge percentage back into a count of logs received. The estimate is line time per
 * log at the session's pace, scaled by the elapsed time against the estimate for the logs already
 * received.
 */
#include "core/link/download_progress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/link/link_log_types.h"
#include "core/link/link_session.h"

namespace tavo {
namespace {

constexpr std::int16_t kLineBaud = 9600;
constexpr double kByteMs = 10.0 * 1000.0 / kLineBaud;
constexpr double kDataBytesPerFrame = 255;
constexpr double kFrameOverheadBytes = 4 + 5;  // the frame's own bytes and the ground's acknowledgement
constexpr double kTurnaroundMs = 4;

}  // namespace

DownloadProgress::DownloadProgress(std::uint8_t selection, LinkPace pace, std::int64_t startMs)
    : selection_(selection), pace_(pace), startMs_(startMs) {}

void DownloadProgress::plan(const std::array<std::uint8_t, 8>& logCounts) {
  const auto types = LinkLogTypes();
  for (std::size_t t = 0; t < types.size(); ++t) {
    const LinkLogType& type = types[t];
    asked_[t] = 0;
    if (selection_ != '7' && selection_ != type.code) continue;
    if (!type.counted) {
      asked_[t] = 1;
      continue;
    }
    const std::uint8_t count = logCounts[2 * t];
    const std::uint8_t wrap = logCounts[2 * t + 1];
    // A zero count fetches nothing even when the wrap flag is set. A set wrap flag asks for the
    // full capacity.
    if (count != 0) asked_[t] = wrap != 0 ? type.capacity : count;
  }
  planned_ = true;
}

// The small addition stops floating error from losing a log: with 3 asked and 200/3 %, the product
// can fall just short of 2, and flooring it would give 1.
void DownloadProgress::update(std::string_view gauge, double percent) {
  const auto types = LinkLogTypes();
  for (std::size_t t = 0; t < types.size(); ++t)
    if (types[t].gauge == gauge)
      // Each gauge's 100 % mark is the number of logs asked for, so the percentage gives the
      // logs received (the data gauge's first 5 % comes before any log).
      received_[t] = static_cast<int>(std::floor(percent * asked_[t] / 100.0 + 1e-6));
}

std::optional<int> DownloadProgress::asked(std::size_t index) const {
  if (!planned_ || asked_.at(index) == 0) return std::nullopt;
  return asked_[index];
}

double DownloadProgress::estimateMs(std::size_t index, int logs) const {
  const double bytes = static_cast<double>(LinkLogTypes()[index].recordSize);
  // Example: a 600-byte record takes ceil(600 / 255) = 3 data frames plus 2, so 5 frames.
  const double frames = std::ceil(bytes / kDataBytesPerFrame) + 2;  // acknowledgement, data, end mark
  // At the other pace that record takes (600 + 5 × 9) × 1.04 + 5 × 4 ≈ 692 ms.
  const double perLog = pace_ == LinkPace::Fixed
                            ? frames * ReceiveWaitMilliseconds(kLineBaud)
                            : (bytes + frames * kFrameOverheadBytes) * kByteMs + frames * kTurnaroundMs;
  return perLog * logs;
}

std::optional<std::int64_t> DownloadProgress::leftMs(std::int64_t nowMs) const {
  if (!planned_) return std::nullopt;
  double done = 0, left = 0;
  for (std::size_t t = 0; t < asked_.size(); ++t) {
    done += estimateMs(t, received_[t]);
    left += estimateMs(t, asked_[t] - received_[t]);
  }
  const double elapsed = static_cast<double>(elapsedMs(nowMs));
  // Example: logs estimated at 10 s that took 15 s give a scale of 1.5, so a 20 s remainder shows
  // as 30 s. Before any log arrives, the plain estimate is used.
  const double scale = done > 0 && elapsed > 0 ? elapsed / done : 1.0;
  return static_cast<std::int64_t>(std::lround(left * scale));
}

std::string FormatDuration(std::int64_t ms) {
  // Negative values show as 0:00 and milliseconds are truncated. Example: 3,725,000 ms gives
  // 1:02:05.
  const std::int64_t seconds = std::max<std::int64_t>(ms, 0) / 1000;
  char text[32];
  if (seconds >= 3600)
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  else
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
  return text;
}

}  // namespace tavo
