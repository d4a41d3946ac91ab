// The fleet overview and the trend chart with a fleet server set: every aircraft of every
// laptop with who downloaded it last, and the laptop's own history when the server cannot be
// reached.

#include <gtest/gtest.h>

#include "core/fleet/fleet_overview.h"
#include "core/fleet_server/fleet_server_source.h"
#include "core/fleet_server/fleet_sync.h"
#include "core/history/history_queries.h"
#include "fleet_office.h"

namespace tavo::test {
namespace {

namespace fs = std::filesystem;

class FleetOverviewFromServer : public ::testing::Test {
 protected:
  void SetUp() override {
    Office().clear();
    fs::create_directories(laptopA.path() / "AIR_CATA" / "A1");
    laptopA.add("A1", GenerateSampleLogs(41, {.data = 1, .xcd = 2, .fault = 1, .trend = 8}), "A/A1/HUSK",
                "2024-07-01T08:00:00Z");
    laptopB.add("B1", GenerateSampleLogs(42, {.data = 0, .xcd = 3, .fault = 0, .trend = 6}), "B/B1/HUSK",
                "2024-07-02T09:30:00Z");
    for (auto [home, role] : {std::pair{&laptopA, "laptop1"}, std::pair{&laptopB, "laptop2"}}) {
      FleetServerStore server(Office().url(role), role);
      PushHistory(home->history(), server, Office().url(role));
    }
  }

  std::vector<FleetRow> overview(const std::string& address, std::string* notice = nullptr) {
    const OpenedHistory history = OpenFleetHistory(address, "laptop1", laptopA.history(), laptopA.path() / "AIR_CATA");
    if (notice) *notice = history.notice;
    return BuildFleetOverview(*history.source, {}, std::chrono::sys_days{std::chrono::year{2024} / 7 / 10});
  }

  LaptopHome laptopA, laptopB;
};

TEST_F(FleetOverviewFromServer, ShowsEveryLaptopsAircraftWithWhoDownloadedItLast) {
  std::string notice;
  const auto rows = overview(Office().url("laptop1"), &notice);
  EXPECT_EQ(notice, "");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].aircraft, "A1");
  EXPECT_EQ(rows[0].downloadedBy, "laptop1");
  EXPECT_EQ(rows[1].aircraft, "B1");
  EXPECT_EQ(rows[1].downloadedBy, "laptop2");
  EXPECT_EQ(rows[1].lastDownload, std::chrono::sys_days{std::chrono::year{2024} / 7 / 2} + std::chrono::hours(9) +
                                      std::chrono::minutes(30));
  EXPECT_EQ(rows[1].logCounts, (std::array<int, 4>{0, 3, 0, 6}));
  EXPECT_EQ(rows[1].exceedancesInLastDownload, 3);

  // The trend chart of the other laptop's aircraft reads the server.
  const OpenedHistory history = OpenFleetHistory(Office().url("laptop1"), "laptop1", laptopA.history(), laptopA.path() / "AIR_CATA");
  const auto trend = history.source->trendLogs("B1");
  const auto pushed = TrendHistory(*laptopB.store(), "B1");
  ASSERT_EQ(trend.size(), 6u);
  for (std::size_t i = 0; i < trend.size(); ++i) EXPECT_EQ(trend[i].encode(), pushed[i].encode());
}

TEST_F(FleetOverviewFromServer, AnUnreachableServerLeavesTheLocalHistoryWithANotice) {
  std::string notice;
  const auto rows = overview(Office().url("laptop1", FreeLoopbackPort()), &notice);
  EXPECT_NE(notice.find("the server cannot be reached"), std::string::npos) << notice;
  EXPECT_NE(notice.find("The local history of this laptop is shown."), std::string::npos) << notice;
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].aircraft, "A1");
  EXPECT_EQ(rows[0].downloadedBy, "");
  EXPECT_EQ(rows[0].logCounts, (std::array<int, 4>{1, 2, 1, 8}));
}

}  // namespace
}  // namespace tavo::test
