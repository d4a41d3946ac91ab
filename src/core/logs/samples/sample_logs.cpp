/*
 * Builds sample log records from a seeded Mersenne Twister and writes them as log files. Every
 * random value comes from one engine, consumed in a fixed order. Because of this, the seed and the
 * order of draws together decide every byte, and reordering any draw changes all later values.
 * GenerateSampleLogs first draws one aircraft number and two engine serials. It then draws data,
 * exceedance, fault and trend records, and finally the cumulative and setup records. WriteInto
 * writes the six files in turn. The two public writers differ only in the directories they give
 * it.
 */
#include "core/logs/samples/sample_logs.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/logs/common/field_format.h"
#include "core/logs/cumulative/sample_cumulative.h"
#include "core/logs/flight/exceedance_types.h"
#include "core/logs/flight/flight_log_file.h"
#include "core/logs/setup/sample_setup.h"
#include "core/shell/safe_path.h"

namespace tavo {
namespace {

// Drawn straight from the engine's output so that a seed gives the same values with any
// standard library.
int Uniform(std::mt19937& random, int low, int high) {
  // The range is inclusive at both ends and needs high >= low. For example, low 3 and high 24 give
  // 3 + random() % 22.
  return low + static_cast<int>(random() % static_cast<std::uint32_t>(high - low + 1));
}

float UniformFloat(std::mt19937& random, float low, float high) {
  // The top 24 bits of the 32-bit output, divided by 2^24, give a fraction in [0, 1) that a float
  // holds exactly. The result lies in [low, high).
  return low + (high - low) * static_cast<float>(random() >> 8) / static_cast<float>(1u << 24);
}

// A percent of 2 is true only for the draws 0 and 1 out of 0..99. A percent of 0 is never true.
bool Chance(std::mt19937& random, int percent) { return Uniform(random, 0, 99) < percent; }

std::int16_t I16(int v) { return static_cast<std::int16_t>(v); }

// Varies a reading a little around where it was, within its range.
int Drift(std::mt19937& random, int value, int step, int low, int high) {
  // The value moves by at most `step` and is then clamped. For example, 1500 with step 8 ends up
  // between 1492 and 1508.
  return std::clamp(value + Uniform(random, -step, step), low, high);
}

LogTimeStamp SampleTime(std::mt19937& random) {
  // The fields are year (3..24), month, day, hour, minute and second. Days stop at 28, so every
  // month is valid. A braced list is evaluated left to right, which keeps the draw order fixed.
  return {static_cast<std::uint8_t>(Uniform(random, 3, 24)), static_cast<std::uint8_t>(Uniform(random, 1, 12)),
          static_cast<std::uint8_t>(Uniform(random, 1, 28)), static_cast<std::uint8_t>(Uniform(random, 0, 23)),
          static_cast<std::uint8_t>(Uniform(random, 0, 59)), static_cast<std::uint8_t>(Uniform(random, 0, 59))};
}

std::string SampleSerial(std::mt19937& random) {
  // The serial "PCE-KA" plus four digits is 10 characters, for example "PCE-KA1234", and is fitted
  // to the 12-character field.
  std::string serial = "PCE-KA";
  serial += std::to_string(Uniform(random, 1000, 9999));
  return FixedWidth(serial, 12);
}

std::string SampleAircraftNumber(std::mt19937& random) {
  // The result has the form "N" + three digits + "MD", for example "N123MD", fitted to 12
  // characters.
  std::string number = "N";
  number += std::to_string(Uniform(random, 100, 999));
  number += "MD";
  return FixedWidth(number, 12);
}

DataWindow SampleWindow(std::mt19937& random, const LogTimeStamp& time) {
  DataWindow w;
  w.time = time;
  // Ng and Np are held at 20 counts per unit. For example, 60*20..102*20 spans 60 to 102, and Np
  // starts at 2000 (100).
  int ng = Uniform(random, 60, 100) * 20, np = 2000, egt = Uniform(random, 450, 700), clp = Uniform(random, 20, 80);
  float ql = UniformFloat(random, 30, 90);
  // Each 4 Hz sample walks on from the previous one. Each right-engine value is drawn fresh around
  // the left value of that sample, so the two engines stay close instead of walking apart.
  for (auto& s : w.fourHertz) {
    ng = Drift(random, ng, 8, 60 * 20, 102 * 20);
    np = Drift(random, np, 4, 97 * 20, 103 * 20);
    egt = Drift(random, egt, 3, 400, 750);
    clp = Drift(random, clp, 1, 0, 100);
    ql = std::clamp(ql + UniformFloat(random, -0.6f, 0.6f), 0.0f, 110.0f);
    s.leftNg = I16(ng);
    s.rightNg = I16(Drift(random, ng, 10, 60 * 20, 102 * 20));
    s.leftNp = I16(np);
    s.rightNp = I16(Drift(random, np, 3, 97 * 20, 103 * 20));
    // Nr is drawn independently for each sample, so it does not drift.
    s.nr = I16(Uniform(random, 99, 101));
    s.leftQl = ql;
    // The right torque is the left value offset by up to 2 either way, and it is not clamped.
    s.rightQl = ql + UniformFloat(random, -2, 2);
    s.leftEgt = I16(egt);
    s.rightEgt = I16(Drift(random, egt, 15, 400, 750));
    s.clp = I16(clp);
  }
  int eot = Uniform(random, 60, 100), xot = Uniform(random, 60, 90), oat = Uniform(random, -200, 400);
  int altitude = Uniform(random, 0, 9000), pedal = Uniform(random, -40, 40);
  // The 1 Hz samples use their own random walks, which start from the values drawn just above.
  for (auto& s : w.oneHertz) {
    eot = Drift(random, eot, 1, 40, 120);
    xot = Drift(random, xot, 1, 40, 110);
    oat = Drift(random, oat, 2, -400, 500);
    altitude = Drift(random, altitude, 20, -500, 15000);
    pedal = Drift(random, pedal, 3, -100, 100);
    s.leftEot = I16(eot);
    s.rightEot = I16(Drift(random, eot, 4, 40, 120));
    s.leftEop = I16(Uniform(random, 85, 105));
    s.rightEop = I16(Uniform(random, 85, 105));
    s.xot = I16(xot);
    s.xop = I16(Uniform(random, 45, 60));
    s.leftGeneratorLoad = I16(Uniform(random, 20, 60));
    s.rightGeneratorLoad = I16(Uniform(random, 20, 60));
    s.batteryVoltage = I16(Uniform(random, 27, 28));
    s.hop1 = I16(Uniform(random, 1450, 1550));
    s.hop2 = I16(Uniform(random, 1450, 1550));
    // About 2 in 100 samples carry the invalid pedal marker instead of a position.
    s.pedalPosition = Chance(random, 2) ? OneHertzSample::kInvalidPedalPosition : I16(pedal);
    s.oat = I16(oat);
    s.pressureAltitude = I16(altitude);
  }
  return w;
}

// The first threshold of a type and the step between its four thresholds, in shown units.
std::pair<float, float> Thresholds(const ExceedanceType& type) {
  // The substrings are tested in order and the first match wins. A name containing both "EGT" and
  // "NG" gets the EGT thresholds.
  std::string_view name = type.name;
  if (name.find("EGT") != name.npos) return {750, 25};
  if (name.find("NG") != name.npos) return {102, 1};
  if (name.find("NP") != name.npos || name.find("NR") != name.npos) return {106, 1};
  if (name.find("TQ") != name.npos) return {100, 5};
  if (name.find("PRES") != name.npos) return {35.5f, 2};
  return {3000, 200};  // hook weight
}

ExceedanceRecord SampleExceedanceWith(std::mt19937& random, const std::string& aircraft,
                                      const std::string& left, const std::string& right) {
  const auto types = ExceedanceTypes();
  // Picks a type uniformly from the table. The table must not be empty, because that would make
  // the range 0..-1.
  const ExceedanceType& type = types[static_cast<std::size_t>(Uniform(random, 0, static_cast<int>(types.size()) - 1))];
  const auto [first, step] = Thresholds(type);
  // Converts a shown value to its stored count by multiplying by the type's divisor and rounding.
  // For example, 35.5 with a divisor of 10 becomes 355.
  auto raw = [&](float shown) { return I16(static_cast<int>(shown * static_cast<float>(type.divisor) + 0.5f)); };
  ExceedanceRecord r;
  r.typeCode = type.code;
  r.dataLogFileNumber = static_cast<std::uint8_t>(Uniform(random, 0, 4));
  r.aircraftNumber = aircraft;
  r.leftEngineSerial = left;
  r.rightEngineSerial = right;
  r.time = SampleTime(random);
  // This is the number of thresholds the peak passes, from 1 to 4.
  const int reached = Uniform(random, 1, 4);
  r.threshold1 = raw(first);
  r.threshold2 = raw(first + step);
  r.threshold3 = raw(first + 2 * step);
  r.threshold4 = raw(first + 3 * step);
  // The peak falls strictly between the reached threshold and the next one. For example, first
  // 750, step 25, reached 2 and fraction 0.5 give 787.5, which lies between 775 and 800.
  r.peak = raw(first + step * (static_cast<float>(reached) - 1 + UniformFloat(random, 0.1f, 0.9f)));
  r.timeToPeak = I16(Uniform(random, 1, 30));
  std::int16_t* times[] = {&r.timeAboveThreshold1, &r.timeToThreshold2, &r.timeAboveThreshold2,
                           &r.timeToThreshold3, &r.timeAboveThreshold3, &r.timeToThreshold4,
                           &r.timeAboveThreshold4};
  // For i = 0..6, (i + 1) / 2 gives 0,1,1,2,2,3,3. With reached = 2, only time above 1, time to 2
  // and time above 2 get durations, and the rest are 0.
  for (int i = 0; i < 7; ++i) *times[i] = I16((i + 1) / 2 < reached ? Uniform(random, 1, 20) : 0);
  return r;
}

std::uint16_t SampleFaultWord(std::mt19937& random) {
  std::uint16_t word = 0;
  // About 30% of the words get one to three bits set. A repeated bit leaves fewer distinct bits
  // than were drawn.
  if (Chance(random, 30))
    for (int bits = Uniform(random, 1, 3); bits > 0; --bits) word |= static_cast<std::uint16_t>(1u << Uniform(random, 0, 15));
  return word;
}

FaultRecord SampleFaultWith(std::mt19937& random, const std::string& aircraft, const std::string& left,
                            const std::string& right) {
  FaultRecord r;
  r.time = SampleTime(random);
  r.aircraftNumber = aircraft;
  r.leftEngineSerial = left;
  r.rightEngineSerial = right;
  // The fifteen words are drawn in this listed order, which is part of the reproducible draw
  // sequence.
  for (auto* word : {&r.aircraftFault, &r.tavoFault1, &r.tavoFault2, &r.bmsFault, &r.sensorFault,
                     &r.leftDscwd1, &r.rightDscwd1, &r.leftNcfur1, &r.rightNcfur1, &r.leftNcfur2,
                     &r.rightNcfur2, &r.leftNcfur3, &r.rightNcfur3, &r.leftCfur1, &r.rightCfur1})
    *word = SampleFaultWord(random);
  return r;
}

TrendRecord SampleTrendWith(std::mt19937& random, const std::string& left, const std::string& right) {
  TrendRecord r;
  r.time = SampleTime(random);
  r.engineSide = I16(Uniform(random, 0, 1));
  // Side 0 takes the left serial and side 1 takes the right.
  r.engineSerial = r.engineSide == 0 ? left : right;
  // The value is in hundredths, as the trend report divides it by 100, so the maximum is 3500.00.
  r.engineTso = Uniform(random, 0, 350000);
  r.np = UniformFloat(random, 99, 101);
  // About 5% of records carry the invalid T1 marker.
  r.t1 = Chance(random, 5) ? TrendRecord::kInvalidT1 : UniformFloat(random, -20, 40);
  r.torque = UniformFloat(random, 50, 90);
  r.ng = UniformFloat(random, 85, 100);
  r.egt = UniformFloat(random, 500, 700);
  r.eop = I16(Uniform(random, 85, 105));
  r.eot = I16(Uniform(random, 60, 100));
  r.nr = I16(Uniform(random, 99, 101));
  r.xop = I16(Uniform(random, 45, 60));
  r.xot = I16(Uniform(random, 60, 90));
  r.hop1 = I16(Uniform(random, 1450, 1550));
  r.hop2 = I16(Uniform(random, 1450, 1550));
  r.pressureAltitude = I16(Uniform(random, 0, 9000));
  r.oat = I16(Uniform(random, -20, 40));
  r.ngMargin = UniformFloat(random, -3, 5);
  r.egtMargin = UniformFloat(random, -30, 60);
  r.k3 = UniformFloat(random, -2, 2);
  r.k6 = UniformFloat(random, -10, 10);
  return r;
}

template <class Record>
bool WriteLogFile(const std::filesystem::path& path, const std::vector<Record>& records) {
  return WriteWholeFile(path, EncodeLogFile(records));
}

struct LogDirectories {
  std::filesystem::path data, xcd, fault, trend, cum, setup;
};

bool WriteInto(const SampleLogs& logs, const LogDirectories& dirs) {
  // The && stops at the first failed write. Files written before it stay on disk and later ones
  // are not attempted.
  return WriteLogFile(dirs.data / "data.dn", logs.data) && WriteLogFile(dirs.xcd / "xcd.dn", logs.xcd) &&
         WriteLogFile(dirs.fault / "fault.dn", logs.fault) && WriteLogFile(dirs.trend / "trend.dn", logs.trend) &&
         WriteWholeFile(dirs.cum / "cum.dn", logs.cumulative.encode()) &&
         WriteWholeFile(dirs.setup / "setup.dn", logs.setup.encode());
}

}  // namespace

DataLogRecord SampleDataLogRecord(std::mt19937& random) {
  DataLogRecord r;
  LogTimeStamp time = SampleTime(random);
  r.window[0] = SampleWindow(random, time);
  // The second window starts 1 to 20 minutes later. The minute wraps without carrying into the
  // hour, so 55 + 10 gives 5 in the same hour.
  time.minute = static_cast<std::uint8_t>((time.minute + Uniform(random, 1, 20)) % 60);
  r.window[1] = SampleWindow(random, time);
  return r;
}

ExceedanceRecord SampleExceedanceRecord(std::mt19937& random) {
  return SampleExceedanceWith(random, SampleAircraftNumber(random), SampleSerial(random), SampleSerial(random));
}

FaultRecord SampleFaultRecord(std::mt19937& random) {
  return SampleFaultWith(random, SampleAircraftNumber(random), SampleSerial(random), SampleSerial(random));
}

TrendRecord SampleTrendRecord(std::mt19937& random) {
  return SampleTrendWith(random, SampleSerial(random), SampleSerial(random));
}

SampleLogs GenerateSampleLogs(std::uint32_t seed, const SampleLogCounts& counts) {
  std::mt19937 random(seed);
  // These three draws come before any record, so every exceedance, fault and trend record shares
  // them.
  const std::string aircraft = SampleAircraftNumber(random);
  const std::string left = SampleSerial(random);
  const std::string right = SampleSerial(random);
  SampleLogs logs;
  for (int i = 0; i < counts.data; ++i) logs.data.push_back(SampleDataLogRecord(random));
  for (int i = 0; i < counts.xcd; ++i) logs.xcd.push_back(SampleExceedanceWith(random, aircraft, left, right));
  for (int i = 0; i < counts.fault; ++i) logs.fault.push_back(SampleFaultWith(random, aircraft, left, right));
  for (int i = 0; i < counts.trend; ++i) logs.trend.push_back(SampleTrendWith(random, left, right));
  // The setup record draws its own aircraft number, so it does not match `aircraft`.
  // SetSampleAircraft can make them agree.
  logs.cumulative = SampleCumulativeRecord(random);
  logs.setup = SampleSetupRecord(random);
  return logs;
}

bool WriteSampleLogFiles(const SampleLogs& logs, const std::filesystem::path& dir) {
  // All six files go into the one directory.
  return WriteInto(logs, {dir, dir, dir, dir, dir, dir});
}

bool WriteSampleLogsToAircraft(const SampleLogs& logs, const std::filesystem::path& aircraftDir) {
  LogDirectories dirs;
  for (auto [field, name] : {std::pair{&dirs.data, "data"}, {&dirs.xcd, "xcd"}, {&dirs.fault, "fault"},
                             {&dirs.trend, "trend"}, {&dirs.cum, "cum"}, {&dirs.setup, "setup"}}) {
    // Each directory is created under HUSK inside the aircraft directory. The first failure
    // returns false before any file is written. Directories made up to that point remain.
    auto created = CreateDirectoriesInside(aircraftDir, std::string("HUSK/") + name);
    if (!created) return false;
    *field = *created;
  }
  return WriteInto(logs, dirs);
}

}  // namespace tavo
