// Trend chart numbers: series per engine, the least-squares slope, the nearest log.

#include <gtest/gtest.h>

#include "core/charts/trend_series.h"

#include "support/trend_logs.h"

namespace tavo {
namespace {

// Trend log of an engine on day `day` of March 2024 at 10:00; `tsoHundredths` is engine hours in
// hundredths, so 200 gives the 2.0 h checked below.
TrendRecord Log(int side, int day, int tsoHundredths, float ng, float egt, const char* serial = "PCE-1") {
  return test::EngineTrendLog(side, {24, 3, static_cast<std::uint8_t>(day), 10, 0, 0}, tsoHundredths, ng, egt, serial);
}

// The left engine's logs are on days 3 and 2, so sorted its points are log 3 (day 2) then log 1;
// the right engine's are log 2 (day 1) then log 0 (day 5), four days apart.
TEST(TrendSeries, SplitsByEngineSortsByDateAndSkipsUndatedLogs) {
  std::vector<TrendRecord> logs{Log(1, 5, 500, 1, 10), Log(0, 3, 300, 2, 20), Log(-1, 1, 100, 3, 30),
                                Log(0, 2, 200, 4, 40)};
  TrendRecord bad = Log(0, 4, 400, 9, 9);
  // Month 13 makes the stamp no date: the log counts in `undated` and is in neither engine's
  // points.
  bad.time.month = 13;
  logs.push_back(bad);
  const TrendSeries series = BuildTrendSeries(logs);
  EXPECT_EQ(series.undated, 1u);
  const auto& left = series.engine(EngineSide::Left).points;
  const auto& right = series.engine(EngineSide::Right).points;
  ASSERT_EQ(left.size(), 2u);
  ASSERT_EQ(right.size(), 2u);  // side -1 and 1 are both the right engine
  EXPECT_EQ(left[0].log, 3u);
  EXPECT_EQ(left[1].log, 1u);
  EXPECT_DOUBLE_EQ(left[0].tsoHours, 2.0);
  EXPECT_DOUBLE_EQ(left[0].egtMargin, 40.0);
  EXPECT_EQ(right[0].log, 2u);
  EXPECT_LT(right[0].time, right[1].time);
  EXPECT_EQ(right[1].time - right[0].time, 4 * 86400.0);
  EXPECT_EQ(series.engine(EngineSide::Left).serial, "PCE-1");
}

TEST(TrendSeries, LeastSquaresSlopeMatchesHandComputedCase) {
  // Hours 100..400, Ng margin 2.0, 1.8, 1.5, 1.3: slope -120 / 50000 = -0.0024 per hour.
  std::vector<TrendRecord> logs{Log(0, 1, 10000, 2.0f, 5), Log(0, 2, 20000, 1.8f, 5), Log(0, 3, 30000, 1.5f, 5),
                                Log(0, 4, 40000, 1.3f, 5)};
  const auto engine = BuildTrendSeries(logs).engine(EngineSide::Left);
  const auto fit = FitMargin(engine, Margin::Ng);
  ASSERT_TRUE(fit);
  EXPECT_NEAR(fit->slopePer100Hours(), -0.24, 1e-6);
  // The fitted line passes through the means: 250 h, the mean of 100 to 400, gives 1.65, the mean
  // margin; change() is the slope over the 300 hours fitted, -0.0024 * 300.
  EXPECT_NEAR(fit->at(250), 1.65, 1e-6);
  EXPECT_NEAR(fit->change(), -0.72, 1e-6);
  EXPECT_EQ(fit->logs, 4u);
  // An EGT margin of 5 in every log is still a line, with slope 0.
  const auto flat = FitMargin(engine, Margin::Egt);
  ASSERT_TRUE(flat);
  EXPECT_DOUBLE_EQ(flat->slopePerHour, 0.0);

  // One log, or logs at the same engine hours, give no line.
  EXPECT_FALSE(FitMargin(BuildTrendSeries(std::vector{logs[0]}).engine(EngineSide::Left), Margin::Ng));
  // Both logs at 100 hundredths, 1 h: with no spread of hours there is no slope.
  std::vector<TrendRecord> sameHours{Log(0, 1, 100, 1, 1), Log(0, 2, 100, 2, 2)};
  EXPECT_FALSE(FitMargin(BuildTrendSeries(sameHours).engine(EngineSide::Left), Margin::Ng));
}

TEST(TrendSeries, FitUsesTheLast25LogsOfTheEngineNowFitted) {
  std::vector<TrendRecord> logs;
  // 10 old logs falling steeply, then 25 flat ones: only the flat ones are fitted.
  for (int k = 0; k < 10; ++k) logs.push_back(Log(0, 1, k * 100, 10.0f - k, 0));
  // The flat logs run from 10 to 34 h and the 25 of them fill the window, so the ten steep ones
  // are left out.
  for (int k = 0; k < 25; ++k) logs.push_back(Log(0, 2, 1000 + k * 100, 1.0f, 0));
  auto fit = FitMargin(BuildTrendSeries(logs).engine(EngineSide::Left), Margin::Ng);
  ASSERT_TRUE(fit);
  EXPECT_EQ(fit->logs, kTrendWindowLogs);
  EXPECT_NEAR(fit->slopePerHour, 0.0, 1e-9);

  // An engine change restarts the hours: only the new engine's three logs count.
  logs.push_back(Log(0, 3, 0, 3.0f, 0, "PCE-2"));
  logs.push_back(Log(0, 4, 100, 2.0f, 0, "PCE-2"));
  logs.push_back(Log(0, 5, 200, 1.0f, 0, "PCE-2"));
  const auto engine = BuildTrendSeries(logs).engine(EngineSide::Left);
  EXPECT_EQ(engine.serial, "PCE-2");
  fit = FitMargin(engine, Margin::Ng);
  ASSERT_TRUE(fit);
  EXPECT_EQ(fit->logs, 3u);
  // Margins 3, 2, 1 at 0, 1 and 2 h: -1 per hour, which is -100 per 100 hours.
  EXPECT_NEAR(fit->slopePer100Hours(), -100.0, 1e-6);
}

TEST(TrendSeries, NearestPointFindsTheClosestLog) {
  std::vector<TrendPoint> points(3);
  points[0].time = 10;
  points[1].time = 20;
  points[2].time = 40;
  const struct {
    double time;
    std::optional<std::size_t> nearest;
  } cases[] = {{-5, 0}, {10, 0}, {14.9, 0}, {15, 0}, {15.1, 1}, {29, 1}, {31, 2}, {1e9, 2}};
  for (const auto& c : cases) EXPECT_EQ(NearestPoint(points, c.time), c.nearest) << c.time;
  // No points, no nearest.
  EXPECT_FALSE(NearestPoint({}, 5));
}

}  // namespace
}  // namespace tavo
