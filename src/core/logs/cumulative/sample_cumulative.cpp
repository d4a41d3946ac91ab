/*
 * Generates random but plausible cumulative records from a std::mt19937 the caller supplies. The
 * aircraft totals are drawn first and passed to SampleEngine. SampleEngine derives both engines'
 * module times, counts and part hours from the aircraft's hours and flights, so each sampled value
 * stays in a range tied to them.
 */
#include "core/logs/cumulative/sample_cumulative.h"

#include <cstdio>
#include <string>

#include "core/logs/common/field_format.h"

namespace tavo {
namespace {

// Both ends are inclusive: Uniform(r, 1, 12) can return 1 or 12.
int Uniform(std::mt19937& random, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(random);
}

// "PCE-KA0123": a part prefix, a dash and a serial number.
std::string Serial(std::mt19937& random, const char* prefix) {
  char text[16];
  // The number has four zero-padded digits: 37 gives "PCE-KA0037", 10 characters, later padded to
  // the 12-byte width. The longest form needs 11 of the 16 bytes.
  std::snprintf(text, sizeof text, "%s%04d", prefix, Uniform(random, 1, 9999));
  return FixedWidth(text, CumulativeRecord::kTextWidth);
}

EngineCumulative SampleEngine(std::mt19937& random, std::int32_t aircraftHours, std::int16_t flights) {
  EngineCumulative e;
  // Engines may have been changed: each module carries up to the aircraft's time and more.
  const std::int32_t gearBoxTsn = aircraftHours + Uniform(random, 0, 150000);
  e.gearBoxTsnTime = gearBoxTsn;
  e.gearBoxTsoTime = Uniform(random, 0, gearBoxTsn);
  e.gearBoxSsoCount = static_cast<std::int16_t>(Uniform(random, 0, 40));
  e.gearBoxFsoCount = static_cast<std::int16_t>(Uniform(random, 0, flights));
  const std::int32_t powerTsn = aircraftHours + Uniform(random, 0, 150000);
  e.powerModuleTsnTime = powerTsn;
  e.powerModuleTsoTime = Uniform(random, 0, powerTsn);
  e.powerModuleSsoCount = static_cast<std::int16_t>(Uniform(random, 0, 40));
  e.powerModuleFsoCount = static_cast<std::int16_t>(Uniform(random, 0, flights));
  e.oeiExcrunCount = static_cast<std::int16_t>(Uniform(random, 0, 6));
  // Total OEI time is 5 to 25 tenths per excrun: 3 excruns at 10 each give 30, shown as 3.0 min.
  e.oeiTotalTime = static_cast<std::int16_t>(e.oeiExcrunCount * Uniform(random, 5, 25));
  // Part hours lie between half the aircraft's hours and the module's TSN. The impeller uses the
  // gear box TSN and both disks the power module TSN. For example, 40000 aircraft hundredths and a
  // TSN of 60000 give 20000 to 60000.
  e.impellerHours = Uniform(random, aircraftHours / 2, gearBoxTsn);
  // Cycles run from the flight count up to twice it plus 50. With 6000 flights the most is 12050,
  // which still fits an int16.
  e.impellerCycles = static_cast<std::int16_t>(Uniform(random, flights, flights * 2 + 50));
  e.diskCompTurbHours = Uniform(random, aircraftHours / 2, powerTsn);
  e.diskCompTurbCycles = static_cast<std::int16_t>(Uniform(random, flights, flights * 2 + 50));
  e.diskPowerTurbHours = Uniform(random, aircraftHours / 2, powerTsn);
  e.diskPowerTurbCycles = static_cast<std::int16_t>(Uniform(random, flights, flights * 2 + 50));
  return e;
}

}  // namespace

CumulativeRecord SampleCumulativeRecord(std::mt19937& random) {
  CumulativeRecord r;
  // The day stays within 1 to 28, so the date is valid in every month.
  r.timeStamp = {static_cast<std::uint8_t>(Uniform(random, 0, 25)),
                 static_cast<std::uint8_t>(Uniform(random, 1, 12)),
                 static_cast<std::uint8_t>(Uniform(random, 1, 28)),
                 static_cast<std::uint8_t>(Uniform(random, 0, 23)),
                 static_cast<std::uint8_t>(Uniform(random, 0, 59)),
                 static_cast<std::uint8_t>(Uniform(random, 0, 59))};
  r.aircraftNumber =
      FixedWidth("N9" + std::to_string(Uniform(random, 10, 99)) + "MD", CumulativeRecord::kTextWidth);
  for (int side = 0; side < 2; ++side) {
    r.engineSerial[side] = Serial(random, "PCE-KA");
    r.gearBoxSerial[side] = Serial(random, "PCE-GB");
    r.powerModuleSerial[side] = Serial(random, "PCE-PM");
    r.impellerSerial[side] = Serial(random, "IMP-");
    r.diskCompTurbSerial[side] = Serial(random, "DCT-");
    r.diskPowerTurbSerial[side] = Serial(random, "DPT-");
  }
  r.reservedText.fill(std::string(CumulativeRecord::kTextWidth, 'X'));
  r.numberOfFlights = static_cast<std::int16_t>(Uniform(random, 300, 6000));
  r.totalFlightTime = Uniform(random, 30000, 900000);  // 300.00 to 9000.00 hours
  r.lastFlightTime = Uniform(random, 20, 350);
  r.chipBurnCount = static_cast<std::int16_t>(Uniform(random, 0, 5));
  // Both engines draw from the same generator, so the right engine's values come from the draws
  // after the left's.
  for (auto& engine : r.engines) engine = SampleEngine(random, r.totalFlightTime, r.numberOfFlights);
  return r;
}

}  // namespace tavo
