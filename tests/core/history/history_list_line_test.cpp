// One line per history record: date, type, what the record says in short, source file.
#include <gtest/gtest.h>

#include "core/history/history_queries.h"
#include "core/logs/flight/fault_record.h"
#include "core/logs/flight/trend_record.h"

namespace tavo::test {
namespace {

HistoryRecord Stored(LogKind kind, const Bytes& bytes, std::string recordedAt = "2024-03-01T09:30:00") {
  // Each record here comes from HUSK/X/x.dn with the same import time; only the kind, the bytes
  // and the recording time vary.
  return {kind, std::move(recordedAt), "HUSK/X/x.dn", "2024-03-02T00:00:00Z", bytes};
}

TEST(HistoryListLine, SaysWhatEachRecordHoldsInShort) {
  FaultRecord faults;
  faults.tavoFault1 = 0x0005;   // bits 1 and 3
  faults.leftDscwd1 = 0x8000;   // bit 16
  TrendRecord trend;
  trend.engineSide = 1;
  // Side 1 prints as RIGHT, the serial's trailing spaces are dropped, and TSO 157000 shows as
  // 1570.00.
  trend.engineSerial = "PCE-DA0202  ";
  trend.engineTso = 157000;
  trend.ngMargin = -0.4f;
  trend.egtMargin = 40.0f;
  // Fields are tab-separated. Fault bits count from 1 at the lowest bit, groups are joined with ";
  // ", and an empty recording time prints as Invalid Date.
  const struct {
    HistoryRecord record;
    const char* line;
  } cases[] = {
      {Stored(LogKind::Fault, faults.encode()),
       "2024-03-01T09:30:00\tfault\tTAVO Fault1: 1 3; Left DSCWD1: 16\tHUSK/X/x.dn"},
      {Stored(LogKind::Fault, FaultRecord{}.encode(), ""), "Invalid Date\tfault\tno fault bits set\tHUSK/X/x.dn"},
      {Stored(LogKind::Trend, trend.encode()),
       "2024-03-01T09:30:00\ttrend\tRIGHT PCE-DA0202, TSO 1570.00, Ng margin -0.4, EGT margin 40.0\tHUSK/X/x.dn"},
  };
  for (const auto& c : cases) EXPECT_EQ(HistoryListLine(c.record), c.line);
}

}  // namespace
}  // namespace tavo::test
