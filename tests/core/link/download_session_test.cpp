#include "core/link/download_session.h"

#include <gtest/gtest.h>

#include <tuple>

#include "core/history/history_import.h"
#include "core/history/sqlite_history_store.h"
#include "core/logs/flight/trend_record.h"

#include "link_fixture.h"

namespace tavo::test {
namespace {

namespace fs = std::filesystem;

const Bytes kAck = UnitFrame(msg::kAcknowledge);
const Bytes kEndOfData = UnitFrame(msg::kEndOfData, {'0'});

// A request the ground put on the line: code, type, log index.
using Request = std::tuple<int, int, int>;

struct DownloadFixture : LinkFixture {
  DownloadFixture() {
    program.AircraftDir = dir.path() / "AIR_CATA" / "N900";
    for (const char* sub : {"Husk/Data", "HUSK/XCD", "HUSK/FAULT", "HUSK/TREND", "HUSK/CUM", "HUSK/SETUP"})
      fs::create_directories(program.AircraftDir / sub);
  }

  void counts(Bytes pairs) { unit.script({kAck, UnitFrame(msg::kData, pairs), kEndOfData}); }
  void log(Bytes data) { unit.script({kAck, UnitFrame(msg::kData, data), kEndOfData}); }
  void erase() { unit.script({kAck, kEndOfData}); }
  void endOfSession() { unit.script({kAck}); }

  std::vector<Request> requests() const {
    std::vector<Request> out;
    for (const auto& f : unit.received) {
      const int code = f[3];
      if (code == msg::kDownloadRequest || code == msg::kEraseRequest)
        out.emplace_back(code, f[4], f[5]);
      if (code == msg::kEndOfSession) out.emplace_back(code, 0, 0);
    }
    return out;
  }

  std::vector<double> gauge(const std::string& name) const {
    std::vector<double> out;
    for (const auto& [g, value] : dialogs.progress)
      if (g == name) out.push_back(value);
    return out;
  }

  fs::path copyOf(const char* relative) const { return program.AircraftDir / relative; }
};

Request Download(int type, int index) { return {msg::kDownloadRequest, type, index}; }
Request Erase(int type, int index) { return {msg::kEraseRequest, type, index}; }
const Request kEnd{msg::kEndOfSession, 0, 0};

TEST(LinkDownload, ThreeDataLogsWithoutWrap) {
  DownloadFixture f;
  f.counts({3, 0, 0, 0, 0, 0, 0, 0});
  f.log({1, 1});
  f.log({2, 2});
  f.log({3});
  f.erase();
  f.endOfSession();
  const auto outcome = DownloadLogs(f.session, '0');
  EXPECT_EQ(outcome.result, 0);
  EXPECT_EQ(f.requests(), (std::vector<Request>{Download('7', 0), Download('0', 0), Download('0', 1),
                                                Download('0', 2), Erase('0', 3), kEnd}));
  const auto gauge = f.gauge("data_gauge");
  ASSERT_EQ(gauge.size(), 5u);
  EXPECT_EQ(gauge[0], 0);
  EXPECT_EQ(gauge[1], 5);
  EXPECT_NEAR(gauge[2], 33.3, 0.05);
  EXPECT_NEAR(gauge[3], 66.7, 0.05);
  EXPECT_EQ(gauge[4], 100);
  EXPECT_EQ(ReadBytes(f.copyOf("Husk/Data/data.dn")), (Bytes{3, 0, 1, 1, 2, 2, 3}));
  EXPECT_FALSE(fs::exists(f.program.DataDownloadPath));
  EXPECT_EQ(f.dialogs.texts(), std::vector<std::string>{"Communication Successful"});
  EXPECT_EQ(f.dialogs.busyDepth, 0);
}

TEST(LinkDownload, WrappedDataLogsFetchTheWholeCapacity) {
  DownloadFixture f;
  f.counts({2, 1, 0, 0, 0, 0, 0, 0});
  for (std::uint8_t i = 0; i < 5; ++i) f.log({i});
  f.erase();
  f.endOfSession();
  EXPECT_EQ(DownloadLogs(f.session, '0').result, 0);
  EXPECT_EQ(f.requests(),
            (std::vector<Request>{Download('7', 0), Download('0', 0), Download('0', 1), Download('0', 2),
                                  Download('0', 3), Download('0', 4), Erase('0', 0), kEnd}));
  EXPECT_EQ(ReadBytes(f.copyOf("Husk/Data/data.dn")), (Bytes{5, 0, 0, 1, 2, 3, 4}));
  EXPECT_EQ(f.gauge("data_gauge"), (std::vector<double>{0, 5, 20, 40, 60, 80, 100}));
}

TEST(LinkDownload, CountZeroIsSkippedEvenWithWrapFlag) {
  DownloadFixture f;
  f.counts({0, 1, 0, 0, 0, 0, 0, 0});
  f.endOfSession();
  EXPECT_EQ(DownloadLogs(f.session, '0').result, 0);
  EXPECT_EQ(f.requests(), (std::vector<Request>{Download('7', 0), kEnd}));
  EXPECT_EQ(f.dialogs.texts(), (std::vector<std::string>{"There are NO Data Logs\nto be Downloaded",
                                                         "Communication Successful"}));
}

TEST(LinkDownload, DoNotEraseSendsNoEraseRequestAndIsCleared) {
  DownloadFixture f;
  f.state.DoNotEraseFlag = 1;
  f.counts({0, 0, 0, 0, 1, 0, 0, 0});
  f.log({7});
  f.endOfSession();
  EXPECT_EQ(DownloadLogs(f.session, '2').result, 0);
  EXPECT_EQ(f.requests(), (std::vector<Request>{Download('7', 0), Download('2', 0), kEnd}));
  EXPECT_EQ(f.state.DoNotEraseFlag, 0);
}

TEST(LinkDownload, AllLogsVisitsEveryTypeInOrder) {
  DownloadFixture f;
  f.counts({1, 0, 0, 0, 2, 0, 0, 0});
  f.log({1});
  f.erase();
  f.log({2});
  f.log({3});
  f.erase();
  f.log({4, 4});
  f.log({5, 5, 5});
  f.endOfSession();
  EXPECT_EQ(DownloadLogs(f.session, kAllLogs).result, 0);
  EXPECT_EQ(f.requests(),
            (std::vector<Request>{Download('7', 0), Download('0', 0), Erase('0', 1), Download('2', 0),
                                  Download('2', 1), Erase('2', 2), Download('4', 0), Download('5', 0), kEnd}));
  EXPECT_EQ(f.dialogs.texts(),
            (std::vector<std::string>{"There are NO Exceedance Logs\nto be Downloaded",
                                      "There are NO Trend Logs\nto be Downloaded", "Communication Successful"}));
  EXPECT_EQ(ReadBytes(f.copyOf("HUSK/FAULT/fault.dn")), (Bytes{2, 0, 2, 3}));
  EXPECT_EQ(ReadBytes(f.copyOf("HUSK/CUM/cum.dn")), (Bytes{4, 4}));
  EXPECT_EQ(ReadBytes(f.copyOf("HUSK/SETUP/setup.dn")), (Bytes{5, 5, 5}));
  EXPECT_EQ(f.gauge("cum_gauge"), (std::vector<double>{0, 100}));
}

TEST(LinkDownload, BackupKeepsThePreviousCopy) {
  DownloadFixture f;
  WriteBytes(f.copyOf("HUSK/CUM/cum.dn"), {9, 9});
  f.counts(Bytes(8, 0));
  f.log({1, 2});
  f.endOfSession();
  EXPECT_EQ(DownloadLogs(f.session, '4').result, 0);
  EXPECT_EQ(ReadBytes(f.copyOf("HUSK/CUM/cum.bak")), (Bytes{9, 9}));
  EXPECT_EQ(ReadBytes(f.copyOf("HUSK/CUM/cum.dn")), (Bytes{1, 2}));
}

TEST(LinkDownload, FailedTypeLeavesCopyAndBackupAndStopsTheSession) {
  DownloadFixture f;
  WriteBytes(f.copyOf("HUSK/TREND/trend.dn"), {1});
  WriteBytes(f.copyOf("HUSK/TREND/trend.bak"), {2});
  f.counts({0, 0, 0, 0, 0, 0, 3, 0});
  f.log({8});
  f.unit.script({kAck, Bytes{}});  // the second log stops half-way
  const auto outcome = DownloadLogs(f.session, kAllLogs);
  EXPECT_EQ(outcome.result, 6);
  EXPECT_EQ(ReadBytes(f.copyOf("HUSK/TREND/trend.dn")), Bytes{1});
  EXPECT_EQ(ReadBytes(f.copyOf("HUSK/TREND/trend.bak")), Bytes{2});
  EXPECT_EQ(ReadBytes(f.program.TrendDownloadPath), (Bytes{3, 0, 8}));
  // No erase, nothing for cumulative and setup, no end of session.
  EXPECT_EQ(f.requests(), (std::vector<Request>{Download('7', 0), Download('3', 0), Download('3', 1)}));
  // Later types are visited: their raw files hold nothing but are recreated.
  EXPECT_TRUE(fs::exists(f.program.CumulativeDownloadPath));
  EXPECT_EQ(f.dialogs.texts().back(), "ERR - Communication Failure");
}

TEST(LinkDownload, FailedCountQueryFetchesNothing) {
  DownloadFixture f;
  f.unit.script({Bytes{}});
  EXPECT_EQ(DownloadLogs(f.session, kAllLogs).result, 6);
  EXPECT_EQ(f.requests(), std::vector<Request>{Download('7', 0)});
  EXPECT_EQ(f.dialogs.texts(), std::vector<std::string>{"ERR - Communication Failure"});
}

TEST(LinkDownload, FailedEraseLeavesTheCopy) {
  DownloadFixture f;
  WriteBytes(f.copyOf("HUSK/XCD/xcd.dn"), {1});
  f.counts({0, 0, 1, 0, 0, 0, 0, 0});
  f.log({8});
  f.unit.script({Bytes{}});
  EXPECT_EQ(DownloadLogs(f.session, '1').result, 6);
  EXPECT_EQ(ReadBytes(f.copyOf("HUSK/XCD/xcd.dn")), Bytes{1});
}

TEST(LinkDownload, DirectoriesAreMatchedWithoutRegardToCase) {
  DownloadFixture f;
  fs::remove_all(f.program.AircraftDir / "HUSK");
  fs::remove_all(f.program.AircraftDir / "Husk");
  fs::create_directories(f.program.AircraftDir / "husk" / "setup");
  f.counts(Bytes(8, 0));
  f.log({6});
  f.endOfSession();
  EXPECT_EQ(DownloadLogs(f.session, '5').result, 0);
  EXPECT_EQ(ReadBytes(f.copyOf("husk/setup/setup.dn")), Bytes{6});
}

TEST(LinkDownload, MissingAircraftDirectoryIsReportedAndTheRawFileKept) {
  DownloadFixture f;
  fs::remove_all(f.program.AircraftDir / "HUSK" / "CUM");
  f.counts(Bytes(8, 0));
  f.log({6});
  f.endOfSession();
  const auto outcome = DownloadLogs(f.session, '4');
  EXPECT_EQ(outcome.result, 0);
  EXPECT_EQ(outcome.notCopied, std::vector<fs::path>{f.program.CumulativeDownloadPath});
  EXPECT_EQ(ReadBytes(f.program.CumulativeDownloadPath), Bytes{6});
  ASSERT_EQ(f.dialogs.texts().size(), 2u);
  EXPECT_NE(f.dialogs.texts()[0].find(f.program.CumulativeDownloadPath.string()), std::string::npos);
  EXPECT_EQ(f.dialogs.texts()[1], "Communication Successful");
}

TEST(LinkDownload, InvalidTypeIsRefused) {
  DownloadFixture f;
  DownloadLogType(f.session, '6', 1, 0);
  EXPECT_EQ(f.dialogs.texts(), std::vector<std::string>{"invalid log type"});
  EXPECT_TRUE(f.unit.received.empty());
}

}  // namespace
}  // namespace tavo::test

namespace tavo::test {
namespace {

// Two trend logs on the line, as the unit sends them.
std::vector<Bytes> TwoTrendLogs(DownloadFixture& f) {
  std::vector<Bytes> records;
  for (std::uint8_t day : {3, 4}) {
    TrendRecord r;
    r.time = {24, 5, day, 12, 0, 0};
    records.push_back(r.encode());
  }
  f.counts({0, 0, 0, 0, 0, 0, 2, 0});
  for (const Bytes& r : records) f.log(r);
  f.erase();
  f.endOfSession();
  return records;
}

std::vector<Bytes> StoredTrendLogs(const ProgramState& program) {
  std::vector<Bytes> out;
  for (const auto& r : OpenSqliteHistoryStore(HistoryStorePath(program))->query({"N900", LogKind::Trend, {}, {}}))
    out.push_back(r.bytes);
  return out;
}

TEST(LinkDownloadHistory, EachDownloadedTypeGoesIntoTheHistory) {
  DownloadFixture f;
  const auto records = TwoTrendLogs(f);
  EXPECT_EQ(DownloadLogs(f.session, '3').result, 0);
  EXPECT_EQ(StoredTrendLogs(f.program), records);
  EXPECT_EQ(f.dialogs.texts(), std::vector<std::string>{"Communication Successful"});
}

TEST(LinkDownloadHistory, AFailedImportKeepsTheDownloadSaysSoOnceAndIsRetriedLater) {
  DownloadFixture f;
  fs::create_directory(HistoryStorePath(f.program));  // the store cannot be opened
  const auto records = TwoTrendLogs(f);
  EXPECT_EQ(DownloadLogs(f.session, '3').result, 0);
  EXPECT_EQ(ReadBytes(f.copyOf("HUSK/TREND/trend.dn")).size(), 2 + 2 * TrendRecord::kSize);
  const auto texts = f.dialogs.texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NE(texts[0].find("could not be added to the log history"), std::string::npos);
  EXPECT_NE(texts[0].find("next start or download"), std::string::npos);
  EXPECT_EQ(texts[1], "Communication Successful");

  // Still failing: the user is not told again.
  AddDownloadToHistory(f.program, f.dialogs, f.copyOf("HUSK/TREND/trend.dn"));
  EXPECT_EQ(f.dialogs.texts().size(), 2u);

  fs::remove(HistoryStorePath(f.program));
  RetryPendingHistoryImports(f.program);
  EXPECT_EQ(StoredTrendLogs(f.program), records);
  EXPECT_FALSE(fs::exists(f.program.InstallDir / kPendingHistoryName));
}

}  // namespace
}  // namespace tavo::test
