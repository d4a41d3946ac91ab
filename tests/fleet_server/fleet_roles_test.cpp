// What the server lets each role do, and the failures named for the crew.

#include <gtest/gtest.h>

#include "core/fleet_server/fleet_sync.h"
#include "fleet_office.h"

namespace tavo::test {
namespace {

constexpr const char* kRefused = "permission denied";

// What the server answers `sql` run as `role`: kRefused, "done", or another error.
std::string Refusal(const std::string& role, const std::string& sql) {
  try {
    pqxx::connection db(Office().url(role));
    pqxx::work tx(db);
    tx.exec(sql);
    tx.commit();
    return "done";
  } catch (const pqxx::insufficient_privilege&) {
    return kRefused;
  } catch (const pqxx::sql_error& error) {
    return error.what();
  }
}

class FleetRoles : public ::testing::Test {
 protected:
  void SetUp() override {
    Office().clear();
    laptop.add("N1", GenerateSampleLogs(7, {.data = 1, .xcd = 1, .fault = 1, .trend = 2}), "A/N1/HUSK");
    FleetServerStore server(Office().url("laptop1"), "laptop1");
    PushHistory(laptop.history(), server, Office().url("laptop1"));
  }
  LaptopHome laptop;
};

TEST_F(FleetRoles, LaptopsMayNeitherChangeNorRemoveWhatIsStored) {
  for (const char* sql : {"UPDATE tavo_fleet.log SET bytes = '\\x00'", "DELETE FROM tavo_fleet.log",
                          "TRUNCATE tavo_fleet.log", "UPDATE tavo_fleet.download SET laptop = 'x'",
                          "DELETE FROM tavo_fleet.download", "DELETE FROM tavo_fleet.log_count",
                          "UPDATE tavo_fleet.schema_version SET version = 0", "DROP TABLE tavo_fleet.log"}) {
    SCOPED_TRACE(sql);
    EXPECT_EQ(Refusal("laptop1", sql), kRefused);
    EXPECT_EQ(Refusal("office", sql), kRefused);
  }
  EXPECT_EQ(Refusal("office", "INSERT INTO tavo_fleet.log_count (aircraft, kind, added) VALUES ('N1', 3, 1)"),
            kRefused);
  EXPECT_EQ(ServerLogs("N1").size(), 7u);
}

TEST_F(FleetRoles, TheOfficeReadsButCannotPush) {
  LaptopHome other;
  other.add("N2", GenerateSampleLogs(8, {.data = 0, .xcd = 0, .fault = 0, .trend = 1}), "O/N2/HUSK");
  FleetServerStore office(Office().url("office"), "office");
  EXPECT_EQ(office.aircraft(), std::vector<std::string>{"N1"});
  try {
    PushHistory(other.history(), office, Office().url("office"));
    FAIL() << "the office role pushed";
  } catch (const FleetServerError& error) {
    EXPECT_EQ(error.failure(), FleetFailure::Permission);
    EXPECT_NE(std::string(error.what()).find("permission denied"), std::string::npos) << error.what();
  }
  EXPECT_EQ(office.aircraft(), std::vector<std::string>{"N1"});
}

TEST(FleetAddress, APasswordInTheAddressIsRefused) {
  for (const char* address : {"postgresql://laptop1:secret@127.0.0.1/tavo", "host=127.0.0.1 password=secret"}) {
    SCOPED_TRACE(address);
    try {
      FleetConnectionString(address);
      FAIL() << "accepted";
    } catch (const FleetServerError& error) {
      EXPECT_NE(std::string(error.what()).find("password file"), std::string::npos) << error.what();
    }
  }
  EXPECT_NE(FleetConnectionString("postgresql://laptop1@h/tavo?sslmode=verify-full").find("sslmode='verify-full'"),
            std::string::npos);
}

}  // namespace
}  // namespace tavo::test
