/*
 * Drives DownloadLogs against a scripted unit and checks what reaches the line, the aircraft
 * folders, the history store and the dialogs. DownloadFixture extends LinkFixture: counts, log,
 * erase and endOfSession queue the unit's answers in the order the session asks for them, while
 * requests, gauge and recoveredIn read back what happened. A session begins with the count query
 * (type '7') and, once that is answered, a read of the unit's cumulative log (type '4'); it then
 * visits the chosen types. Each type's logs are stored in the aircraft, and put in the history,
 * before its erase is sent. The fault tests arm FreeSpaceLimit or FileStepFault around one
 * DownloadLogs call, so the fault lasts for that call only.
 */
#include "core/link/download_session.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

#include "core/files/safe_file.h"
#include "core/history/history_import.h"
#include "core/history/sqlite_history_store.h"
#include "core/link/link_log_types.h"
#include "core/link/link_result.h"
#include "core/logs/flight/flight_log_file.h"
#include "core/logs/cumulative/cumulative_record.h"
#include "core/logs/flight/exceedance_record.h"
#include "core/logs/flight/trend_record.h"
#include "support/text_lines.h"

#include "link_fixture.h"
#include "support/file_faults.h"

namespace tavo::test {
namespace {

namespace fs = std::filesystem;

// Frames the unit answers with. An acknowledgement opens each exchange, and end of data closes the
// count answer, a log or an erase.
const Bytes kAck = UnitFrame(msg::kAcknowledge);
const Bytes kEndOfData = UnitFrame(msg::kEndOfData, {'0'});

// A request the ground put on the line: code, type, log index.
using Request = std::tuple<int, int, int>;

// One log of `type` as the unit sends it: a record of the type's size, every byte `fill`.
Bytes Log(std::uint8_t type, std::uint8_t fill) { return Bytes(FindLinkLogType(type)->recordSize, fill); }

// A downloaded file: for flight logs the count, then the logs.
Bytes LogFile(std::uint8_t type, std::initializer_list<std::uint8_t> fills, std::int16_t count = -1) {
  // Types whose entry is not counted get no count header, only their logs back to back.
  Bytes bytes;
  if (FindLinkLogType(type)->counted) {
    // A negative `count` means the number of fills. Passing a count, as LogFile('3', {8}, 3) does,
    // gives the header of a download that expected 3 logs but holds only 1.
    const std::int16_t n = count < 0 ? static_cast<std::int16_t>(fills.size()) : count;
    // The count is 16 bits, low byte first. For example, n = 3 gives {3, 0} and n = 300 gives {44,
    // 1}.
    bytes = {static_cast<std::uint8_t>(n & 0xff), static_cast<std::uint8_t>(n >> 8)};
  }
  // Each log is recordSize bytes of its fill, so in a counted file log k starts at byte 2 + k *
  // recordSize.
  for (const auto fill : fills) {
    const Bytes log = Log(type, fill);
    bytes.insert(bytes.end(), log.begin(), log.end());
  }
  return bytes;
}

// Gives every test an aircraft folder N900 under the test directory, with the log subfolders the
// session stores into.
struct DownloadFixture : LinkFixture {
  DownloadFixture() {
    // AircraftDir must be set before the folders are made, because every path below, and copyOf,
    // hangs from it.
    program.AircraftDir = dir.path() / "AIR_CATA" / "N900";
    // The case is mixed: Husk/Data sits beside HUSK/XCD and the rest. The tests that rebuild the
    // folders remove both spellings.
    for (const char* sub : {"Husk/Data", "HUSK/XCD", "HUSK/FAULT", "HUSK/TREND", "HUSK/CUM", "HUSK/SETUP"})
      fs::create_directories(program.AircraftDir / sub);
  }

  // The count query, then the read of the unit's cumulative log that names its aircraft
  // (here none).
  void counts(Bytes pairs, const Bytes& unitCumulative = Log('4', 0)) {
    // The count answer is an acknowledgement, one data frame with the 8 count bytes, and end of
    // data. In these tests the bytes are a count and a flag per type: {2, 1, ...} means 2 data
    // logs with the wrap flag set.
    unit.script({kAck, UnitFrame(msg::kData, pairs), kEndOfData});
    // The unit's cumulative log is read right after the counts and before any chosen type, so its
    // answer must be queued here. It is the log whose aircraft field LinkDownloadAircraft compares
    // with the chosen aircraft.
    log(unitCumulative);
  }
  // A log sent in data frames of 255 bytes.
  void log(const Bytes& data) {
    // Each log is its own exchange: an acknowledgement, the data frames, then end of data.
    unit.script({kAck});
    // For example, 600 bytes go as frames of 255, 255 and 90 bytes; an empty log sends no data
    // frame at all.
    for (std::size_t at = 0; at < data.size(); at += 255)
      unit.script({UnitFrame(msg::kData, Bytes(data.begin() + at, data.begin() + std::min(data.size(), at + 255)))});
    unit.script({kEndOfData});
  }
  // Shorthand for a log whose every byte is `fill`, so stored files can be compared with LogFile.
  void log(std::uint8_t type, std::uint8_t fill) { log(Log(type, fill)); }
  // The erase answer carries no data: an acknowledgement and end of data.
  void erase() { unit.script({kAck, kEndOfData}); }
  // The end of session is answered by an acknowledgement alone.
  void endOfSession() { unit.script({kAck}); }

  // Rebuilds the ground's requests from the frames the unit received. It takes the message code
  // from byte 3 and, for download and erase requests, the type and index from bytes 4 and 5. An
  // end of session is recorded as (code, 0, 0) so it compares equal to kEnd; all other frames are
  // skipped.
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

  // Collects every value the session set on the named gauge, in order, so a test sees the whole
  // course of the gauge and not only its last value.
  std::vector<double> gauge(const std::string& name) const {
    std::vector<double> out;
    for (const auto& [g, value] : dialogs.progress)
      if (g == name) out.push_back(value);
    return out;
  }

  // Path under the aircraft folder; `relative` is used with its case as given.
  fs::path copyOf(const char* relative) const { return program.AircraftDir / relative; }

  // Files in `relative` whose names end in ".recovered.dn".
  std::vector<fs::path> recoveredIn(const char* relative) const {
    // Matches on the ending of the file name only, so a recovered file is found whatever prefix
    // the session gives it.
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(program.AircraftDir / relative))
      if (entry.path().filename().string().ends_with(".recovered.dn")) out.push_back(entry.path());
    return out;
  }
};

// Requests in the form requests() reports them. For example, Download('0', 2) asks for data log
// index 2.
Request Download(int type, int index) { return {msg::kDownloadRequest, type, index}; }
Request Erase(int type, int index) { return {msg::kEraseRequest, type, index}; }
const Request kEnd{msg::kEndOfSession, 0, 0};

TEST(LinkDownload, ThreeDataLogsWithoutWrap) {
  DownloadFixture f;
  f.counts({3, 0, 0, 0, 0, 0, 0, 0});
  f.log('0', 1);
  f.log('0', 2);
  f.log('0', 3);
  f.erase();
  f.endOfSession();
  // Result 0 is success. In the tests below, 6 comes with a line failure and 5 with a failure on
  // the storing side.
  const auto outcome = DownloadLogs(f.session, '0');
  EXPECT_EQ(outcome.result, 0);
  EXPECT_EQ(f.requests(), (std::vector<Request>{Download('7', 0), Download('4', 0), Download('0', 0), Download('0', 1),
                                                Download('0', 2), Erase('0', 3), kEnd}));
  const auto gauge = f.gauge("data_gauge");
  // Five values: 0 when the type starts, 5 before the first log, then the share received after
  // each log (1 of 3 is 33.3, 2 of 3 is 66.7, 3 of 3 is 100).
  ASSERT_EQ(gauge.size(), 5u);
  EXPECT_EQ(gauge[0], 0);
  EXPECT_EQ(gauge[1], 5);
  EXPECT_NEAR(gauge[2], 33.3, 0.05);
  EXPECT_NEAR(gauge[3], 66.7, 0.05);
  EXPECT_EQ(gauge[4], 100);
  // The three logs are stored as one file: count 3, then the logs in the order they were fetched.
  EXPECT_EQ(ReadBytes(f.copyOf("Husk/Data/data.dn")), LogFile('0', {1, 2, 3}));
  // The raw download file in the program directory is gone once the copy is stored.
  EXPECT_FALSE(fs::exists(f.program.DataDownloadPath));
  EXPECT_EQ(f.dialogs.texts(), std::vector<std::string>{"Communication Successful"});
  // Every busy state the session opened was closed again.
  EXPECT_EQ(f.dialogs.busyDepth, 0);
}

TEST(LinkDownload, WrappedDataLogsFetchTheWholeCapacity) {
  DownloadFixture f;
  // Count 2 with the wrap flag set. The unit's store has wrapped, so all 5 data logs it can hold
  // are fetched, not only 2.
  f.counts({2, 1, 0, 0, 0, 0, 0, 0});
  for (std::uint8_t i = 0; i < 5; ++i) f.log('0', i);
  f.erase();
  f.endOfSession();
  EXPECT_EQ(DownloadLogs(f.session, '0').result, 0);
  EXPECT_EQ(f.requests(),
            (std::vector<Request>{Download('7', 0), Download('4', 0), Download('0', 0), Download('0', 1), Download('0', 2),
                                  Download('0', 3), Download('0', 4), Erase('0', 0), kEnd}));
  EXPECT_EQ(ReadBytes(f.copyOf("Husk/Data/data.dn")), LogFile('0', {0, 1, 2, 3, 4}));
  // Five logs give steps of 20 after the 0 and the 5 that are set before the first log.
  EXPECT_EQ(f.gauge("data_gauge"), (std::vector<double>{0, 5, 20, 40, 60, 80, 100}));
}

// A count above what the unit can hold (data 5, exceedance 100) without its wrap flag is a
// unit fault: nothing of that type is fetched, stored or erased, the count answer is kept and
// the crew told; the other types are downloaded as usual.
TEST(LinkDownload, ACountTheUnitCannotHoldIsAUnitFault) {
  // Counts 6 and 255 are both above the 5 data logs the unit can hold, and the wrap flag is 0. The
  // exceedance count of 1 is valid.
  for (const Bytes& counts : {Bytes{6, 0, 1, 0, 0, 0, 0, 0}, Bytes{255, 0, 1, 0, 0, 0, 0, 0}}) {
    SCOPED_TRACE(int(counts[0]));
    DownloadFixture f;
    // A previous data copy; it must come through unchanged, with no backup made from it.
    WriteBytes(f.copyOf("Husk/Data/data.dn"), LogFile('0', {9}));
    f.counts(counts);
    // No data log is scripted: after the cumulative read, the unit's next answers go to the
    // exceedance download and its erase.
    f.log('1', 4);
    f.erase();
    // Cumulative and setup logs are fetched even though the 8 count bytes hold pairs for only four
    // types (data, exceedance, fault, trend).
    f.log('4', 5);
    f.log('5', 6);
    f.endOfSession();
    const auto outcome = DownloadLogs(f.session, kAllLogs);
    EXPECT_EQ(outcome.result, 0);
    // The types whose counts could not be held are listed by name in the outcome.
    EXPECT_EQ(outcome.impossibleCounts, std::vector<std::string_view>{"Data"});
    EXPECT_EQ(f.requests(), (std::vector<Request>{Download('7', 0), Download('4', 0), Download('1', 0), Erase('1', 1),
                                                  Download('4', 0), Download('5', 0), kEnd}));
    EXPECT_EQ(ReadBytes(f.copyOf("Husk/Data/data.dn")), LogFile('0', {9}));
    EXPECT_FALSE(fs::exists(f.copyOf("Husk/Data/data.bak")));
    EXPECT_FALSE(fs::exists(f.program.DataDownloadPath));
    EXPECT_EQ(ReadBytes(f.copyOf("HUSK/XCD/xcd.dn")), LogFile('1', {4}));
    // The raw count answer is kept in the test directory, so the unit's report can be looked at
    // later.
    const fs::path kept = f.dir.path() / "unit-counts.raw";
    EXPECT_EQ(ReadBytes(kept), counts);
    const auto texts = f.dialogs.texts();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0], "ERR - The unit reports " + std::to_string(counts[0]) +
                            " Data logs but holds at most 5: a unit fault.\nNo Data logs were downloaded or "
                            "erased.\nThe unit's count answer is kept in\n" +
                            kept.string());
    EXPECT_EQ(texts[1], "There are NO Fault Logs\nto be Downloaded");
  }
}

// Count 0 with wrap flag 1: the count decides, and no data request is sent.
TEST(LinkDownload, CountZeroIsSkippedEvenWithWrapFlag) {
  DownloadFixture f;
  f.counts({0, 1, 0, 0, 0, 0, 0, 0});
  f.endOfSession();
  EXPECT_EQ(DownloadLogs(f.session, '0').result, 0);
  EXPECT_EQ(f.requests(), (std::vector<Request>{Download('7', 0), Download('4', 0), kEnd}));
  EXPECT_EQ(f.dialogs.texts(), (std::vector<std::string>{"There are NO Data Logs\nto be Downloaded",
                                                         "Communication Successful"}));
}

TEST(LinkDownload, DoNotEraseSendsNoEraseRequestAndIsCleared) {
  DownloadFixture f;
  // The flag holds back the erase for this session only; the download clears it, so the next
  // session erases again.
  f.state.DoNotEraseFlag = 1;
  f.counts({0, 0, 0, 0, 1, 0, 0, 0});
  f.log('2', 7);
  f.endOfSession();
  EXPECT_EQ(DownloadLogs(f.session, '2').result, 0);
  // The fault log is fetched, yet no erase request follows it.
  EXPECT_EQ(f.requests(), (std::vector<Request>{Download('7', 0), Download('4', 0), Download('2', 0), kEnd}));
  EXPECT_EQ(f.state.DoNotEraseFlag, 0);
}

TEST(LinkDownload, AllLogsVisitsEveryTypeInOrder) {
  DownloadFixture f;
  // Data 1 and fault 2. Exceedance and trend are 0 and only get their no-logs message.
  f.counts({1, 0, 0, 0, 2, 0, 0, 0});
  f.log('0', 1);
  f.erase();
  f.log('2', 2);
  f.log('2', 3);
  f.erase();
  f.log('4', 4);
  f.log('5', 5);
  f.endOfSession();
  EXPECT_EQ(DownloadLogs(f.session, kAllLogs).result, 0);
  // The order is data, exceedance, fault, trend, then cumulative and setup. Download('4', 0)
  // appears twice: once as the aircraft read and once as the cumulative download itself.
  // Cumulative and setup get no erase.
  EXPECT_EQ(f.requests(),
            (std::vector<Request>{Download('7', 0), Download('4', 0), Download('0', 0), Erase('0', 1),
                                  Download('2', 0), Download('2', 1), Erase('2', 2), Download('4', 0), Download('5', 0),
                                  kEnd}));
  EXPECT_EQ(f.dialogs.texts(),
            (std::vector<std::string>{"There are NO Exceedance Logs\nto be Downloaded",
                                      "There are NO Trend Logs\nto be Downloaded", "Communication Successful"}));
  EXPECT_EQ(ReadBytes(f.copyOf("HUSK/FAULT/fault.dn")), LogFile('2', {2, 3}));
  EXPECT_EQ(ReadBytes(f.copyOf("HUSK/CUM/cum.dn")), LogFile('4', {4}));
  EXPECT_EQ(ReadBytes(f.copyOf("HUSK/SETUP/setup.dn")), LogFile('5', {5}));
  // A single cumulative log takes the gauge from 0 straight to 100.
  EXPECT_EQ(f.gauge("cum_gauge"), (std::vector<double>{0, 100}));
}

TEST(LinkDownload, BackupKeepsThePreviousCopy) {
  DownloadFixture f;
  // An old copy of two bytes; after the download it must be the backup, byte for byte.
  WriteBytes(f.copyOf("HUSK/CUM/cum.dn"), {9, 9});
  // All counts are 0, yet the cumulative log chosen with '4' is still fetched.
  f.counts(Bytes(8, 0));
  f.log('4', 1);
  f.endOfSession();
  EXPECT_EQ(DownloadLogs(f.session, '4').result, 0);
  EXPECT_EQ(ReadBytes(f.copyOf("HUSK/CUM/cum.bak")), (Bytes{9, 9}));
  EXPECT_EQ(ReadBytes(f.copyOf("HUSK/CUM/cum.dn")), LogFile('4', {1}));
}

TEST(LinkDownload, FailedTypeKeepsCopyAndBackupAndWhatArrivedAndStopsTheSession) {
  DownloadFixture f;
  // The copy and the backup differ, so overwriting either one shows.
  WriteBytes(f.copyOf("HUSK/TREND/trend.dn"), {1});
  WriteBytes(f.copyOf("HUSK/TREND/trend.bak"), {2});
  f.counts({0, 0, 0, 0, 0, 0, 3, 0});
  f.log('3', 8);
  f.unit.script({kAck, Bytes{}});  // the second log stops half-way
  const auto outcome = DownloadLogs(f.session, kAllLogs);
  // 6 is a line failure. The copy and the backup stay as they were, and nothing is erased.
  EXPECT_EQ(outcome.result, 6);
  EXPECT_EQ(ReadBytes(f.copyOf("HUSK/TREND/trend.dn")), Bytes{1});
  EXPECT_EQ(ReadBytes(f.copyOf("HUSK/TREND/trend.bak")), Bytes{2});
  // What arrived is kept beside the copy, not left to be deleted by the next download.
  const auto recovered = f.recoveredIn("HUSK/TREND");
  ASSERT_EQ(recovered.size(), 1u);
  EXPECT_EQ(outcome.recovered, recovered);
  // The recovered file keeps the header count 3 with the one log that arrived, the same bytes
  // LogFile('3', {8}, 3) builds.
  EXPECT_EQ(ReadBytes(recovered[0]), LogFile('3', {8}, 3));
  // Nothing is left at the raw path once its contents are kept.
  EXPECT_FALSE(fs::exists(f.program.TrendDownloadPath));
  // No erase, nothing for cumulative and setup, no end of session, no raw files for them.
  EXPECT_EQ(f.requests(), (std::vector<Request>{Download('7', 0), Download('4', 0), Download('3', 0), Download('3', 1)}));
  EXPECT_FALSE(fs::exists(f.program.CumulativeDownloadPath));
  EXPECT_FALSE(fs::exists(f.program.SetupDownloadPath));
  // One account after the no-logs messages: the failure and its port, each type, the file kept.
  EXPECT_EQ(f.dialogs.texts(),
            (std::vector<std::string>{"There are NO Data Logs\nto be Downloaded",
                                      "There are NO Exceedance Logs\nto be Downloaded",
                                      "There are NO Fault Logs\nto be Downloaded",
                                      "ERR - Communication Failure\nSerial port: in-process\n"
                                      "Trend Logs: 1 of 3 received, not stored, kept in the TAVO\n"
                                      "Cumulative Log: not downloaded\nSetup Log: not downloaded\n"
                                      "Logs of an unfinished download were kept in\n" +
                                          recovered[0].string()}));
}

TEST(LinkDownload, LeftoverRawFileIsRecoveredBeforeANewDownload) {
  DownloadFixture f;
  const Bytes leftover = LogFile('1', {4, 5}, 3);  // a killed download: two of three logs
  // Written at the raw path in the program directory, which is where the new download writes.
  WriteBytes(f.program.ExceedanceDownloadPath, leftover);
  f.counts({0, 0, 1, 0, 0, 0, 0, 0});
  f.log('1', 6);
  f.erase();
  f.endOfSession();
  const auto outcome = DownloadLogs(f.session, '1');
  EXPECT_EQ(outcome.result, 0);
  const auto recovered = f.recoveredIn("HUSK/XCD");
  ASSERT_EQ(recovered.size(), 1u);
  EXPECT_EQ(ReadBytes(recovered[0]), leftover);
  // The recovered name starts from the type's file name, here xcd-, and ends in .recovered.dn.
  EXPECT_NE(recovered[0].filename().string().find("xcd-"), std::string::npos);
  EXPECT_EQ(ReadBytes(f.copyOf("HUSK/XCD/xcd.dn")), LogFile('1', {6}));
  // The recovered path is added to the success message, not shown in a dialog of its own.
  EXPECT_EQ(f.dialogs.texts(), std::vector<std::string>{"Communication Successful\n"
                                                         "Logs of an unfinished download were kept in\n" +
                                                         recovered[0].string()});
}

TEST(LinkDownload, LeftoverRawFileIsRecoveredWhenTheUnitHasNoLogsOfItsType) {
  DownloadFixture f;
  const Bytes leftover = LogFile('1', {4, 5}, 3);  // killed after the unit erased them
  WriteBytes(f.program.ExceedanceDownloadPath, leftover);
  // The unit holds no exceedance logs, yet the leftover is kept before the type is skipped.
  f.counts({0, 0, 0, 0, 0, 0, 0, 0});
  f.endOfSession();
  const auto outcome = DownloadLogs(f.session, '1');
  EXPECT_EQ(outcome.result, 0);
  const auto recovered = f.recoveredIn("HUSK/XCD");
  ASSERT_EQ(recovered.size(), 1u);
  EXPECT_EQ(ReadBytes(recovered[0]), leftover);
  EXPECT_FALSE(fs::exists(f.program.ExceedanceDownloadPath));
  EXPECT_EQ(outcome.recovered, recovered);
}

TEST(LinkDownload, FailedCountQueryFetchesNothing) {
  DownloadFixture f;
  // An empty answer to the count query fails the session before any log type is visited.
  f.unit.script({Bytes{}});
  EXPECT_EQ(DownloadLogs(f.session, kAllLogs).result, 6);
  EXPECT_EQ(f.requests(), std::vector<Request>{Download('7', 0)});
  // The message names the port; in these tests it is the in-process link.
  EXPECT_EQ(f.dialogs.texts(), std::vector<std::string>{"ERR - Communication Failure\nSerial port: in-process"});
}

// The logs are stored before the unit is asked to erase them: when the erase exchange
// fails the new copy stays, and the user learns that the unit may have erased them.
TEST(LinkDownload, FailedEraseKeepsTheNewCopyAndSaysSo) {
  DownloadFixture f;
  WriteBytes(f.copyOf("HUSK/XCD/xcd.dn"), {1});
  f.counts({0, 0, 1, 0, 0, 0, 0, 0});
  f.log('1', 8);
  // The unit's answer to the erase request is empty.
  f.unit.script({Bytes{}});
  const auto outcome = DownloadLogs(f.session, '1');
  EXPECT_EQ(outcome.result, 6);
  EXPECT_EQ(f.requests(), (std::vector<Request>{Download('7', 0), Download('4', 0), Download('1', 0), Erase('1', 1)}));
  // The new copy was stored, and the old copy had become the backup, before the erase was tried.
  EXPECT_EQ(ReadBytes(f.copyOf("HUSK/XCD/xcd.dn")), LogFile('1', {8}));
  EXPECT_EQ(ReadBytes(f.copyOf("HUSK/XCD/xcd.bak")), Bytes{1});
  EXPECT_EQ(f.dialogs.texts(),
            std::vector<std::string>{"ERR - Communication Failure\nSerial port: in-process\n"
                                     "Exceedance Logs: 1 stored in the aircraft; the erase request failed: the TAVO "
                                     "may or may not have erased them"});
}

TEST(LinkDownload, IncompleteLogIsNeitherStoredNorErased) {
  DownloadFixture f;
  WriteBytes(f.copyOf("HUSK/FAULT/fault.dn"), {1});
  f.counts({0, 0, 0, 0, 1, 0, 0, 0});
  Bytes shortLog = Log('2', 3);
  // One byte short of a whole record.
  shortLog.pop_back();
  f.log(shortLog);
  const auto outcome = DownloadLogs(f.session, '2');
  // A short log counts as a failure on the storing side, 5, with a reason naming it incomplete.
  // The old copy stays, no erase is sent, and the bytes that arrived go into a recovered file.
  EXPECT_EQ(outcome.result, 5);
  EXPECT_EQ(f.requests(), (std::vector<Request>{Download('7', 0), Download('4', 0), Download('2', 0)}));
  EXPECT_EQ(ReadBytes(f.copyOf("HUSK/FAULT/fault.dn")), Bytes{1});
  ASSERT_EQ(outcome.failedWrites.size(), 1u);
  EXPECT_NE(outcome.failedWrites[0].reason.find("incomplete"), std::string::npos);
  ASSERT_EQ(f.recoveredIn("HUSK/FAULT").size(), 1u);
  EXPECT_NE(f.dialogs.texts().back(), "Communication Successful");
}

// A file step failing at every stage of storing one type: a full disk while the raw file, the
// new copy or the backup is written, and each rename and directory flush after them. The
// session names the file and the reason, sends no erase, and the aircraft keeps the previous
// copy or the new one whole (a failed flush comes after its rename); once the raw file was
// whole, the new logs are kept in a recovered file beside the copy.
TEST(LinkDownload, AFailedFileStepStopsBeforeTheErase) {
  const Bytes oldCopy = LogFile('1', {1});
  const Bytes oldBackup = LogFile('1', {2});
  const Bytes newCopy = LogFile('1', {7, 8});
  // `raw` is the size of the whole new file (2 count bytes plus two logs), and `log` is one
  // record's size. The free-space budgets below are sums of these.
  const std::uint64_t raw = newCopy.size();
  const std::uint64_t log = Log('1', 0).size();
  // Each row either limits free space to freeBytes or fails the nth occurrence of a file step. It
  // then gives the copy and backup the aircraft must hold afterward, and the error text expected.
  struct Row {
    const char* step;
    std::optional<std::uint64_t> freeBytes;  // else the step fault below
    FileStep failing;
    int nth;
    const Bytes& copy;
    const Bytes& backup;
    const char* reason;
    bool rawWhole;
  };
  const char* const kFull = "No space left on device";
  const char* const kIo = "Input/output error";
  // Free space 0 stops the count; 2 lets in the count but not the first log; 2 + log stops the
  // second log. With raw the raw file is whole but the new copy has no room. With raw + raw +
  // oldCopy.size() - 1 the backup falls one byte short. Directory flushes count 1 for the raw
  // file, 2 for the backup and 3 for the copy. Renames count 1 for the backup and 2 for the copy.
  const Row rows[] = {
      {"the count", 0, {}, 0, oldCopy, oldBackup, kFull, false},
      {"the first log", 2, {}, 0, oldCopy, oldBackup, kFull, false},
      {"the second log", 2 + log, {}, 0, oldCopy, oldBackup, kFull, false},
      {"the raw file's flush", {}, FileStep::DirectorySync, 1, oldCopy, oldBackup, kIo, true},
      {"the new copy", raw, {}, 0, oldCopy, oldBackup, kFull, true},
      {"the backup", raw + raw + oldCopy.size() - 1, {}, 0, oldCopy, oldBackup, kFull, true},
      {"the backup's rename", {}, FileStep::Rename, 1, oldCopy, oldBackup, kIo, true},
      {"the backup's flush", {}, FileStep::DirectorySync, 2, oldCopy, oldCopy, kIo, true},
      {"the copy's rename, between backup and copy", {}, FileStep::Rename, 2, oldCopy, oldCopy, kIo, true},
      {"the copy's flush", {}, FileStep::DirectorySync, 3, newCopy, oldCopy, kIo, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.step);
    DownloadFixture f;
    WriteBytes(f.copyOf("HUSK/XCD/xcd.dn"), oldCopy);
    WriteBytes(f.copyOf("HUSK/XCD/xcd.bak"), oldBackup);
    f.counts({0, 0, 2, 0, 0, 0, 0, 0});
    f.log('1', 7);
    f.log('1', 8);
    f.unit.script({kAck, kEndOfData});  // an erase, were it asked for
    fs::create_directory(f.dir.path() / "gpsim.log");  // no trace, so only the logs take space
    // The lambda keeps the limit or the fault alive only for the DownloadLogs call, so the checks
    // below read the files freely.
    const DownloadOutcome outcome = [&] {
      if (row.freeBytes) {
        FreeSpaceLimit fullDisk(*row.freeBytes);
        return DownloadLogs(f.session, '1');
      }
      FileStepFault fault(row.failing, row.nth);
      const DownloadOutcome failed = DownloadLogs(f.session, '1');
      // The nth step must have been reached, or the row tests nothing.
      EXPECT_GE(fault.seen(), row.nth) << "the step was never reached";
      return failed;
    }();
    EXPECT_EQ(outcome.result, 5);
    for (const auto& [code, type, index] : f.requests()) EXPECT_NE(code, msg::kEraseRequest);
    // Once the backup's rename is done, the backup holds the old copy. Only a failure after the
    // copy's rename leaves the new copy in place.
    EXPECT_EQ(ReadBytes(f.copyOf("HUSK/XCD/xcd.dn")), row.copy);
    EXPECT_EQ(ReadBytes(f.copyOf("HUSK/XCD/xcd.bak")), row.backup);
    // Only rows where the raw file was complete expect a recovered file, and it holds the whole
    // new file.
    if (row.rawWhole) {
      ASSERT_EQ(f.recoveredIn("HUSK/XCD").size(), 1u);
      EXPECT_EQ(ReadBytes(f.recoveredIn("HUSK/XCD")[0]), newCopy);
    }
    ASSERT_FALSE(outcome.failedWrites.empty());
    EXPECT_EQ(outcome.failedWrites[0].reason, row.reason);
    const auto texts = f.dialogs.texts();
    ASSERT_EQ(texts.size(), 1u);
    // rfind at position 0 checks that the message starts with this text.
    EXPECT_EQ(texts[0].rfind("ERR - Unable to open Download File\nExceedance Logs: ", 0), 0u) << texts[0];
    EXPECT_NE(texts[0].find(row.reason), std::string::npos) << texts[0];
  }
}

TEST(LinkDownload, SymbolicLinksAreNeverWrittenThrough) {
  // A symbolic link is planted at each place the session writes (the raw download path, the
  // aircraft copy, its backup), each pointing at a file outside the aircraft folder.
  for (const char* planted : {"raw", "HUSK/XCD/xcd.dn", "HUSK/XCD/xcd.bak"}) {
    SCOPED_TRACE(planted);
    DownloadFixture f;
    const fs::path victim = f.dir.path() / "victim.txt";
    WriteBytes(victim, {'k', 'e', 'e', 'p'});
    const fs::path link = std::string(planted) == "raw" ? f.program.ExceedanceDownloadPath : f.copyOf(planted);
    // Unless the copy itself is the link, a regular copy exists, so the session reaches the point
    // of writing a backup.
    if (std::string(planted) != "HUSK/XCD/xcd.dn") WriteBytes(f.copyOf("HUSK/XCD/xcd.dn"), LogFile('1', {1}));
    fs::create_symlink(victim, link);
    f.counts({0, 0, 1, 0, 0, 0, 0, 0});
    f.log('1', 7);
    f.unit.script({kAck, kEndOfData});
    const auto outcome = DownloadLogs(f.session, '1');
    // The link's target must be unchanged, and the link must still be a link rather than replaced
    // by a file.
    EXPECT_EQ(ReadBytes(victim), (Bytes{'k', 'e', 'e', 'p'}));
    EXPECT_TRUE(fs::is_symlink(link));
    for (const auto& [code, type, index] : f.requests()) EXPECT_NE(code, msg::kEraseRequest);
    ASSERT_EQ(outcome.failedWrites.size(), 1u);
    // The failure names the link's own path, not its target.
    EXPECT_EQ(outcome.failedWrites[0].path, link);
    EXPECT_NE(f.dialogs.texts().front().find("symbolic link"), std::string::npos);
  }
}

// A linked folder on the way to the aircraft copy (the database, the aircraft, HUSK or the
// type's folder): the copy is refused, nothing lands at the link's target and the unit keeps
// its logs.
TEST(LinkDownload, LinkedFoldersOnTheWayToTheCopyAreNeverWrittenThrough) {
  // Each folder on the path from the test directory down to the exceedance folder, in turn.
  for (const char* linked : {"AIR_CATA", "AIR_CATA/N900", "AIR_CATA/N900/HUSK", "AIR_CATA/N900/HUSK/XCD"}) {
    SCOPED_TRACE(linked);
    DownloadFixture f;
    ProtectProgramDirectory(f.program.InstallDir);
    const fs::path link = f.dir.path() / linked;
    const fs::path target = f.dir.path() / "elsewhere";
    // The real folder moves to `elsewhere` and a link takes its name, so every path under it still
    // resolves, through the link.
    fs::rename(link, target);
    fs::create_directory_symlink(target, link);
    f.counts({0, 0, 1, 0, 0, 0, 0, 0});
    f.log('1', 7);
    f.unit.script({kAck, kEndOfData});
    const auto outcome = DownloadLogs(f.session, '1');
    for (const auto& [code, type, index] : f.requests()) EXPECT_NE(code, msg::kEraseRequest);
    // The copy is refused, and so is moving the raw file beside it.
    ASSERT_FALSE(outcome.failedWrites.empty());
    // Each failed write, both the copy and the move of the raw file, reports the link's path with
    // the same text.
    for (const FileWriteResult& failed : outcome.failedWrites)
      EXPECT_EQ(failed.message(), link.string() + ": is a symbolic link; the program does not write through links");
    // Only directories may be found under the target, so no file was written through the link.
    for (const auto& entry : fs::recursive_directory_iterator(target)) EXPECT_TRUE(entry.is_directory()) << entry.path();
    // The log stays in the program directory, for the next download to recover.
    EXPECT_EQ(ReadBytes(f.program.ExceedanceDownloadPath), LogFile('1', {7}));
  }
}

// The trace is a help, not the job: a trace that cannot be written is told once and the
// logs are stored all the same.
TEST(LinkDownload, UnwritableTraceIsToldOnceAndTheDownloadGoesOn) {
  DownloadFixture f;
  const fs::path victim = f.dir.path() / "victim.txt";
  WriteBytes(victim, {'k'});
  // The trace path is a link to a file outside, so the trace cannot be written there.
  fs::create_symlink(victim, f.dir.path() / "gpsim.log");
  f.counts({0, 0, 1, 0, 0, 0, 0, 0});
  f.log('1', 7);
  f.erase();
  f.endOfSession();
  EXPECT_EQ(DownloadLogs(f.session, '1').result, 0);
  EXPECT_EQ(ReadBytes(victim), Bytes{'k'});
  EXPECT_EQ(ReadBytes(f.copyOf("HUSK/XCD/xcd.dn")), LogFile('1', {7}));
  // The trace failure is added once, to the final message, and not repeated for each exchange.
  EXPECT_EQ(f.dialogs.texts(), std::vector<std::string>{"Communication Successful\n"
                                                         "The link trace could not be written:\n" +
                                                         (f.dir.path() / "gpsim.log").string() +
                                                         ": is a symbolic link; the program does not write "
                                                         "through links"});
}

TEST(LinkDownload, DirectoriesAreMatchedWithoutRegardToCase) {
  DownloadFixture f;
  // Both spellings of the HUSK folder are removed, leaving only lower-case husk/setup; the setup
  // log must be stored there.
  fs::remove_all(f.program.AircraftDir / "HUSK");
  fs::remove_all(f.program.AircraftDir / "Husk");
  fs::create_directories(f.program.AircraftDir / "husk" / "setup");
  f.counts(Bytes(8, 0));
  f.log('5', 6);
  f.endOfSession();
  EXPECT_EQ(DownloadLogs(f.session, '5').result, 0);
  EXPECT_EQ(ReadBytes(f.copyOf("husk/setup/setup.dn")), LogFile('5', {6}));
}

// A kill while the aircraft's directories were made left only some of them.
TEST(LinkDownload, MissingLogDirectoriesAreMade) {
  DownloadFixture f;
  fs::remove_all(f.program.AircraftDir / "HUSK");
  fs::remove_all(f.program.AircraftDir / "Husk");
  // Only HUSK/cum is left. The test reads the data, xcd and setup copies under lower-case folders
  // beside it.
  fs::create_directories(f.program.AircraftDir / "HUSK" / "cum");
  f.counts({1, 0, 1, 0, 0, 0, 0, 0});
  f.log('0', 5);
  f.erase();
  f.log('1', 6);
  f.erase();
  f.log('4', 7);
  f.log('5', 8);
  f.endOfSession();
  // On failure, the last dialog text is printed to show why.
  EXPECT_EQ(DownloadLogs(f.session, kAllLogs).result, 0) << f.dialogs.texts().back();
  EXPECT_EQ(ReadBytes(f.copyOf("HUSK/data/data.dn")), LogFile('0', {5}));
  EXPECT_EQ(ReadBytes(f.copyOf("HUSK/xcd/xcd.dn")), LogFile('1', {6}));
  EXPECT_EQ(ReadBytes(f.copyOf("HUSK/cum/cum.dn")), LogFile('4', {7}));
  EXPECT_EQ(ReadBytes(f.copyOf("HUSK/setup/setup.dn")), LogFile('5', {8}));
}

TEST(LinkDownload, MissingAircraftDirectoryStopsBeforeTheEraseAndKeepsTheLogs) {
  DownloadFixture f;
  // The whole aircraft folder is gone, so the type cannot be stored and no erase is sent.
  fs::remove_all(f.program.AircraftDir);
  f.counts({0, 0, 1, 0, 0, 0, 0, 0});
  f.log('1', 6);
  const auto outcome = DownloadLogs(f.session, '1');
  EXPECT_EQ(outcome.result, 5);
  EXPECT_EQ(f.requests(), (std::vector<Request>{Download('7', 0), Download('4', 0), Download('1', 0)}));
  // With nowhere in the aircraft to go, the logs stay in the program directory under a
  // name the next download does not touch.
  ASSERT_EQ(outcome.recovered.size(), 1u);
  // The recovered file sits in the program directory itself.
  EXPECT_EQ(outcome.recovered[0].parent_path(), f.program.InstallDir);
  EXPECT_EQ(ReadBytes(outcome.recovered[0]), LogFile('1', {6}));
  ASSERT_EQ(outcome.failedWrites.size(), 1u);
  ASSERT_EQ(f.dialogs.texts().size(), 1u);
  EXPECT_NE(f.dialogs.texts()[0].find("No such file or directory"), std::string::npos) << f.dialogs.texts()[0];
  EXPECT_EQ(f.dialogs.texts()[0].rfind("ERR - Unable to open Download File\n", 0), 0u);
}

TEST(LinkDownload, InvalidTypeIsRefused) {
  DownloadFixture f;
  DownloadOutcome outcome;
  // '6' is refused before anything is sent to the unit.
  DownloadLogType(f.session, '6', 1, 0, outcome);
  EXPECT_EQ(f.dialogs.texts(), std::vector<std::string>{"invalid log type"});
  EXPECT_TRUE(f.unit.received.empty());
}

}  // namespace
}  // namespace tavo::test

namespace tavo::test {
namespace {

// Two trend logs on the line, as the unit sends them.
std::vector<Bytes> TwoTrendLogs(DownloadFixture& f) {
  // Two trend records that differ only by `day`, 3 and 4, so their order in the history shows.
  std::vector<Bytes> records;
  for (std::uint8_t day : {3, 4}) {
    TrendRecord r;
    r.time = {24, 5, day, 12, 0, 0};
    records.push_back(r.encode());
  }
  // Scripts the whole session: counts with trend 2, both logs, the erase and the end. The encoded
  // records are returned for comparison with the history.
  f.counts({0, 0, 0, 0, 0, 0, 2, 0});
  for (const Bytes& r : records) f.log(r);
  f.erase();
  f.endOfSession();
  return records;
}

std::vector<Bytes> StoredTrendLogs(const ProgramState& program) {
  std::vector<Bytes> out;
  // Opens the history store at the program's path and lists the raw bytes of the trend records it
  // returns for N900, in the order returned.
  for (const auto& r : OpenSqliteHistoryStore(HistoryStorePath(program))->query({"N900", LogKind::Trend, {}, {}}).records)
    out.push_back(r.bytes);
  return out;
}

TEST(LinkDownloadHistory, EachDownloadedTypeGoesIntoTheHistory) {
  DownloadFixture f;
  const auto records = TwoTrendLogs(f);
  EXPECT_EQ(DownloadLogs(f.session, '3').result, 0);
  // The history holds the two records exactly as they came on the line.
  EXPECT_EQ(StoredTrendLogs(f.program), records);
  EXPECT_EQ(f.dialogs.texts(), std::vector<std::string>{"Communication Successful"});
}

TEST(LinkDownloadHistory, TheFirstImportOfAnAircraftBringsItsEarlierDownloadToo) {
  DownloadFixture f;
  // The aircraft's logs of a download made before the history existed.
  TrendRecord earlier;
  earlier.time = {24, 4, 1, 12, 0, 0};
  // The aircraft's earlier copy is written before the history knows N900.
  ASSERT_TRUE(WriteFileAtomically(f.copyOf("HUSK/TREND/trend.dn"), EncodeLogFile(std::vector{earlier})));
  const auto records = TwoTrendLogs(f);
  EXPECT_EQ(DownloadLogs(f.session, '3').result, 0);
  // The earlier record comes first, then the two new ones.
  EXPECT_EQ(StoredTrendLogs(f.program), (std::vector{earlier.encode(), records[0], records[1]}));
}

// What a kill right after the erase would leave must already be in the history.
TEST(LinkDownloadHistory, TheLogsAreInTheHistoryBeforeTheUnitErasesThem) {
  DownloadFixture f;
  std::vector<Bytes> atErase;
  // Takes a snapshot of the history at the moment the erase request reaches the unit.
  f.unit.onReceive = [&](const Bytes& frame) {
    if (frame[3] == msg::kEraseRequest) atErase = StoredTrendLogs(f.program);
  };
  const auto records = TwoTrendLogs(f);
  EXPECT_EQ(DownloadLogs(f.session, '3').result, 0);
  EXPECT_EQ(atErase, records);
}

// The copy about to become the backup and the backup about to be replaced go into the
// history first, even when the history already knows the aircraft.
TEST(LinkDownloadHistory, ReplacedCopyAndBackupAreInTheHistoryFirst) {
  DownloadFixture f;
  // A first download makes the history know N900.
  const auto trend = TwoTrendLogs(f);
  ASSERT_EQ(DownloadLogs(f.session, '3').result, 0);
  // An exceedance backup and copy the history has not yet seen.
  WriteBytes(f.copyOf("HUSK/XCD/xcd.bak"), LogFile('1', {1}));
  WriteBytes(f.copyOf("HUSK/XCD/xcd.dn"), LogFile('1', {2}));
  f.counts({0, 0, 1, 0, 0, 0, 0, 0});
  f.log('1', 3);
  f.erase();
  f.endOfSession();
  EXPECT_EQ(DownloadLogs(f.session, '1').result, 0);
  std::vector<Bytes> stored;
  for (const auto& r : OpenSqliteHistoryStore(HistoryStorePath(f.program))->query({"N900", LogKind::Exceedance, {}, {}}).records)
    stored.push_back(r.bytes);
  // The order is old backup, old copy, new log, and the trend records stay as they were.
  EXPECT_EQ(stored, (std::vector{Log('1', 1), Log('1', 2), Log('1', 3)}));
  EXPECT_EQ(StoredTrendLogs(f.program), trend);
}

TEST(LinkDownloadHistory, AFailedImportKeepsTheDownloadSaysSoOnceAndIsRetriedLater) {
  DownloadFixture f;
  fs::create_directory(HistoryStorePath(f.program));  // the store cannot be opened
  const auto records = TwoTrendLogs(f);
  EXPECT_EQ(DownloadLogs(f.session, '3').result, 0);
  // The copy, a count plus two trend records, was stored even though the store could not be
  // opened.
  EXPECT_EQ(ReadBytes(f.copyOf("HUSK/TREND/trend.dn")).size(), 2 + 2 * TrendRecord::kSize);
  const auto texts = f.dialogs.texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NE(texts[0].find("could not be added to the log history"), std::string::npos);
  EXPECT_NE(texts[0].find("next start or download"), std::string::npos);
  EXPECT_EQ(texts[1], "Communication Successful");

  // Still failing: the user is not told again.
  const fs::path copy = f.copyOf("HUSK/TREND/trend.dn");
  // A second failing import returns Noted and adds no dialog.
  EXPECT_EQ(KeepInHistory(f.program, f.dialogs, std::span(&copy, 1)), HistoryKeeping::Noted);
  EXPECT_EQ(f.dialogs.texts().size(), 2u);

  fs::remove(HistoryStorePath(f.program));
  // With the directory gone, the retry imports the pending copy and removes the note file.
  RetryPendingHistoryImports(f.program);
  EXPECT_EQ(StoredTrendLogs(f.program), records);
  EXPECT_FALSE(fs::exists(f.program.InstallDir / kPendingHistoryName));
}

// Neither the history nor the note for later can be written: the user is told the logs are
// not in the history, the unit keeps them and the download does not report success.
TEST(LinkDownloadHistory, AnUnwritableNoteKeepsTheLogsInTheUnit) {
  DownloadFixture f;
  // Directories at both paths block the store and the note file kPendingHistoryName.
  fs::create_directory(HistoryStorePath(f.program));
  fs::create_directory(f.program.InstallDir / kPendingHistoryName);
  TwoTrendLogs(f);
  const auto outcome = DownloadLogs(f.session, '3');
  // 5: the logs are in the aircraft but not in the history, so the erase is held back.
  EXPECT_EQ(outcome.result, 5);
  EXPECT_EQ(outcome.notInHistory.size(), 1u);
  for (const auto& [code, type, index] : f.requests()) EXPECT_NE(code, msg::kEraseRequest);
  EXPECT_EQ(ReadBytes(f.copyOf("HUSK/TREND/trend.dn")).size(), 2 + 2 * TrendRecord::kSize);
  const auto texts = f.dialogs.texts();
  ASSERT_FALSE(texts.empty());
  EXPECT_NE(texts[0].find("NOT in the log history"), std::string::npos) << texts[0];
  EXPECT_EQ(texts.back(), "ERR - Unable to open Download File\nTrend Logs: 2 stored in the aircraft, kept in the TAVO");
}

}  // namespace
}  // namespace tavo::test

namespace tavo::test {
namespace {

Bytes CumulativeOf(const std::string& aircraft) {
  // A record whose aircraft field alone is set; the strings passed in below are 12 characters.
  CumulativeRecord record;
  record.aircraftNumber = aircraft;
  return record.encode();
}

Bytes ExceedanceOf(const std::string& aircraft) {
  ExceedanceRecord record;
  record.aircraftNumber = aircraft;
  return record.encode();
}

struct AircraftFixture : DownloadFixture {
  // The chosen aircraft as the program holds it, padded to 8 characters.
  AircraftFixture() { program.AircraftNumber = "N900    "; }
  std::vector<fs::path> filesIn(const fs::path& directory) const {
    std::vector<fs::path> out;
    // Every regular file under `directory`, recursively, to show that a declined download wrote
    // nothing.
    for (const auto& entry : fs::recursive_directory_iterator(directory))
      if (entry.is_regular_file()) out.push_back(entry.path());
    return out;
  }
};

// The question asked when the unit's cumulative log names N545MD while N900 is chosen.
constexpr const char* kQuestionAboutN545 =
    "The logs in the unit are of aircraft N545MD.\nThe aircraft chosen is N900.\nStore them in N900?";

TEST(AircraftIdentity, OnlyARealNumberInTheFieldNamesAnAircraft) {
  // The number is upper-cased and trimmed, only its first 8 characters count, and a NUL ends it.
  // Blanks, NULs or a field of X's name no aircraft.
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"N900        ", "N900"},
      {"  n545md    ", "N545MD"},
      {"N545MD  ABCD", "N545MD"},  // only the first 8 characters count
      {std::string("N5\0XYZ      ", 12), "N5"},
      {"            ", std::nullopt},
      {std::string(12, '\0'), std::nullopt},
      {"XXXXXXXX    ", std::nullopt},
      {"xxxxxxxxxxxx", std::nullopt},
  };
  for (const auto& [field, named] : cases) EXPECT_EQ(NamedAircraft(field), named) << field;
}

TEST(LinkDownloadAircraft, TheUnitsOwnAircraftRaisesNoQuestion) {
  AircraftFixture f;
  // Lower case and spaces still match N900, so no question is asked.
  f.counts({0, 0, 0, 0, 0, 0, 0, 0}, CumulativeOf(" n900       "));
  f.endOfSession();
  const auto outcome = DownloadLogs(f.session, '0');
  EXPECT_EQ(outcome.result, 0);
  // The unit's number is given in its upper-case, trimmed form.
  EXPECT_EQ(outcome.aircraft.unit, "N900");
  EXPECT_EQ(f.dialogs.texts(), (std::vector<std::string>{"There are NO Data Logs\nto be Downloaded",
                                                         "Communication Successful"}));
}

// No: the session ends right after the read of the unit's cumulative log; nothing is stored
// in the aircraft, nothing erased, nothing left in the program directory.
TEST(LinkDownloadAircraft, AnotherAircraftsLogsAreNeitherStoredNorErasedWhenTheAnswerIsNo) {
  AircraftFixture f;
  // The aircraft folder's files before the session, compared after it.
  const auto before = f.filesIn(f.program.AircraftDir);
  f.counts({1, 0, 1, 0, 0, 0, 0, 0}, CumulativeOf("N545MD      "));
  // Cancel answers the question; it is the No of the test name.
  f.dialogs.answerNext(DialogAnswer::Cancel);
  const auto outcome = DownloadLogs(f.session, kAllLogs);
  EXPECT_EQ(outcome.result, linkresult::kOtherAircraft);
  EXPECT_TRUE(outcome.aircraft.declined);
  // Only the count query and the cumulative read were sent, and no end of session.
  EXPECT_EQ(f.requests(), (std::vector<Request>{Download('7', 0), Download('4', 0)}));
  EXPECT_EQ(f.filesIn(f.program.AircraftDir), before);
  EXPECT_FALSE(fs::exists(f.program.DataDownloadPath));
  EXPECT_FALSE(fs::exists(f.program.CumulativeDownloadPath));
  // Two dialogs: the question with OK and Cancel, then the stop message.
  ASSERT_EQ(f.dialogs.messages.size(), 2u);
  EXPECT_EQ(f.dialogs.messages[0].text, kQuestionAboutN545);
  EXPECT_EQ(f.dialogs.messages[0].buttons, DialogButtons::OkCancel);
  EXPECT_EQ(f.dialogs.messages[0].title, kOtherAircraftTitle);
  EXPECT_EQ(f.dialogs.messages[1].text,
            "Download stopped: the logs in the TAVO are of another aircraft.\nNothing was stored or erased. Choose "
            "the right aircraft and download again.");
}

TEST(LinkDownloadAircraft, YesStoresAndErasesAsUsualAndTheTraceTellsTheAnswer) {
  AircraftFixture f;
  f.counts({1, 0, 0, 0, 0, 0, 0, 0}, CumulativeOf("N545MD      "));
  // OK: store the logs in N900.
  f.dialogs.answerNext(DialogAnswer::Ok);
  f.log('0', 1);
  f.erase();
  f.endOfSession();
  const auto outcome = DownloadLogs(f.session, '0');
  EXPECT_EQ(outcome.result, 0);
  EXPECT_EQ(f.requests(), (std::vector<Request>{Download('7', 0), Download('4', 0), Download('0', 0), Erase('0', 1), kEnd}));
  EXPECT_EQ(ReadBytes(f.copyOf("Husk/Data/data.dn")), LogFile('0', {1}));
  // The question stays among the texts, ahead of the success message.
  EXPECT_EQ(f.dialogs.texts(), (std::vector<std::string>{kQuestionAboutN545, "Communication Successful"}));
  // The trace of the last exchange, the end of session, still tells the answer.
  EXPECT_NE(ReadFileText(f.dir.path() / "gpsim.log")
                .find("Logs of aircraft N545MD found in the unit while N900 is chosen: the user answered OK, store "
                      "them in N900"),
            std::string::npos);
}

// Exceedance logs naming an aircraft other than the unit's cumulative log are asked about
// before they are stored or erased; the number already agreed to is not asked again.
TEST(LinkDownloadAircraft, ExceedanceLogsOfAnotherAircraftAreAskedAboutBeforeTheirErase) {
  // Runs once with No and once with Yes.
  for (const DialogAnswer answer : {DialogAnswer::Cancel, DialogAnswer::Ok}) {
    SCOPED_TRACE(answer == DialogAnswer::Ok ? "yes" : "no");
    AircraftFixture f;
    // The unit's cumulative log names N900, the chosen aircraft, so only the exceedance logs raise
    // a question.
    f.counts({0, 0, 3, 0, 0, 0, 0, 0}, CumulativeOf("N900        "));
    f.log(ExceedanceOf("N900        "));
    // Two logs of N777 bring a single question.
    f.log(ExceedanceOf("N777        "));
    f.log(ExceedanceOf("N777        "));
    // The answer is queued before the erase script; it is taken when the question is asked, after
    // all three logs have arrived.
    f.dialogs.answerNext(answer);
    f.erase();
    f.endOfSession();
    const auto outcome = DownloadLogs(f.session, '1');
    const bool yes = answer == DialogAnswer::Ok;
    EXPECT_EQ(outcome.result, yes ? 0 : linkresult::kOtherAircraft);
    std::vector<Request> expected = {Download('7', 0), Download('4', 0), Download('1', 0), Download('1', 1),
                                     Download('1', 2)};
    // Yes adds the erase with index 3 and the end of session; on No the session ends after the
    // downloads.
    if (yes) expected.insert(expected.end(), {Erase('1', 3), kEnd});
    EXPECT_EQ(f.requests(), expected);
    EXPECT_EQ(fs::exists(f.copyOf("HUSK/XCD/xcd.dn")), yes);
    // With either answer no raw file or recovered file is left; on No the logs stay only in the
    // unit.
    EXPECT_FALSE(fs::exists(f.program.ExceedanceDownloadPath));
    EXPECT_TRUE(f.recoveredIn("HUSK/XCD").empty());
    EXPECT_EQ(f.dialogs.texts().front(),
              "The Exceedance logs in the unit are of aircraft N777.\nThe aircraft chosen is N900.\nStore them in N900?");
    // The question and one closing message.
    EXPECT_EQ(f.dialogs.texts().size(), 2u);
  }
}

}  // namespace
}  // namespace tavo::test
