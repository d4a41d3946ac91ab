// The counts and times the download screen shows beside its gauges.
#include "core/link/download_progress.h"

#include <gtest/gtest.h>

namespace tavo {
namespace {

// Counts as the unit gives them: 3 data logs, exceedance wrapped, no fault logs, 2 trend logs.
constexpr std::array<std::uint8_t, 8> kCounts = {3, 0, 7, 1, 0, 0, 2, 0};

TEST(DownloadProgress, AsksForWhatTheSessionFetches) {
  DownloadProgress all('7', LinkPace::Fixed, 0);
  EXPECT_FALSE(all.asked(0));  // nothing known before the count query
  all.plan(kCounts);
  const std::optional<int> expected[] = {3, 100, std::nullopt, 2, 1, 1};
  for (std::size_t t = 0; t < 6; ++t) EXPECT_EQ(all.asked(t), expected[t]) << t;

  DownloadProgress trend('3', LinkPace::Fixed, 0);
  trend.plan(kCounts);
  for (std::size_t t = 0; t < 6; ++t) EXPECT_EQ(trend.asked(t).has_value(), t == 3) << t;
}

TEST(DownloadProgress, GaugeValuesGiveTheLogsReceived) {
  DownloadProgress progress('7', LinkPace::Fixed, 0);
  progress.plan(kCounts);
  const struct {
    const char* gauge;
    double percent;
    std::size_t type;
    int received;
  } cases[] = {
      {"data_gauge", 5, 0, 0},  // set before the first data log
      {"data_gauge", 100.0 / 3, 0, 1},  {"data_gauge", 200.0 / 3, 0, 2}, {"data_gauge", 100, 0, 3},
      {"xcd_gauge", 37, 1, 37},         {"xcd_gauge", 100, 1, 100},      {"cum_gauge", 100, 4, 1},
  };
  for (const auto& c : cases) {
    progress.update(c.gauge, c.percent);
    EXPECT_EQ(progress.received(c.type), c.received) << c.gauge << " " << c.percent;
  }
}

TEST(DownloadProgress, TimeLeftFollowsTheRateSoFar) {
  constexpr std::array<std::uint8_t, 8> trendOnly = {0, 0, 0, 0, 0, 0, 10, 0};
  DownloadProgress progress('3', LinkPace::Fixed, 1000);
  EXPECT_FALSE(progress.leftMs(1000));
  progress.plan(trendOnly);
  // Before any log: the fixed pace's own estimate, 3 frames of 542 ms per trend log.
  EXPECT_EQ(progress.leftMs(1000), 10 * 3 * 542);
  // Half the logs in twice the estimated time: the other half is expected to take as long.
  progress.update("trend_gauge", 50);
  EXPECT_EQ(progress.leftMs(1000 + 2 * 5 * 3 * 542), 2 * 5 * 3 * 542);
  progress.update("trend_gauge", 100);
  EXPECT_EQ(progress.leftMs(99999), 0);

  DownloadProgress fast('3', LinkPace::Fast, 0);
  fast.plan(trendOnly);
  EXPECT_LT(*fast.leftMs(0) * 5, 10 * 3 * 542);  // a fast receive does not wait out the window
}

TEST(DownloadProgress, DurationsReadAsMinutesAndSeconds) {
  EXPECT_EQ(FormatDuration(0), "0:00");
  EXPECT_EQ(FormatDuration(59'999), "0:59");
  EXPECT_EQ(FormatDuration(632'000), "10:32");
  EXPECT_EQ(FormatDuration(3'723'000), "1:02:03");
  EXPECT_EQ(FormatDuration(-5), "0:00");
}

}  // namespace
}  // namespace tavo
