#include "core/logs/setup/setup_record.h"

#include <stdexcept>

namespace tavo {
namespace {

// The float64 constants in stored order; read and write walk the same list.
template <typename Engine>
auto DoubleConstants(Engine& e) {
  return std::array{&e.a1, &e.a2, &e.a3, &e.a4, &e.b1, &e.b2, &e.b3, &e.b4, &e.c1, &e.c2,
                    &e.c3, &e.c4, &e.d1, &e.d2, &e.d3, &e.d4, &e.q1, &e.q2, &e.q3};
}

template <typename Engine>
auto FloatConstants(Engine& e) {
  return std::array{&e.k2, &e.k3, &e.k5, &e.k6, &e.k8, &e.k9, &e.scqbi, &e.scqgi, &e.scmgtt};
}

template <typename Record>
auto PartNumbers(Record& r) {
  return std::array{&r.operationalSoftwarePartNumber, &r.maintenanceSoftwarePartNumber,
                    &r.bmsopSoftwarePartNumber,       &r.bmsbpSoftwarePartNumber,
                    &r.bmsbmSoftwarePartNumber,       &r.topLevelSoftwarePartNumber};
}

template <typename Record>
auto Codes(Record& r) {
  return std::array{&r.hookWeightCalibrationCode,   &r.ipsInstallation,
                    &r.heatDefogInstallation,       &r.rotorBrakeInstallation,
                    &r.fwdFuelProbeCalibrationCode, &r.aftFuelProbeCalibrationCode};
}

}  // namespace

EngineSetup EngineSetup::read(ByteReader& in) {
  EngineSetup e;
  for (float* k : FloatConstants(e)) *k = in.f32();
  for (double* c : DoubleConstants(e)) *c = in.f64();
  return e;
}

void EngineSetup::write(ByteWriter& out) const {
  for (const float* k : FloatConstants(*this)) out.f32(*k);
  for (const double* c : DoubleConstants(*this)) out.f64(*c);
}

SetupRecord SetupRecord::decode(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kSize) throw std::invalid_argument("setup record needs 630 bytes");
  ByteReader in(bytes);
  SetupRecord r;
  r.aircraftNumber = in.text(kTextWidth);
  for (auto& text : r.reservedText) text = in.text(kTextWidth);
  for (std::string* part : PartNumbers(r)) *part = in.text(kTextWidth);
  for (auto& engine : r.engines) engine = EngineSetup::read(in);
  r.configChangeTimeStamp = LogTimeStamp::read(in);
  r.setupId = in.text(kSetupIdWidth);
  for (std::int16_t* code : Codes(r)) *code = in.i16();
  return r;
}

Bytes SetupRecord::encode() const {
  Bytes bytes;
  bytes.reserve(kSize);
  ByteWriter out(bytes);
  out.text(aircraftNumber, kTextWidth);
  for (const auto& text : reservedText) out.text(text, kTextWidth);
  for (const std::string* part : PartNumbers(*this)) out.text(*part, kTextWidth);
  for (const auto& engine : engines) engine.write(out);
  configChangeTimeStamp.write(out);
  out.text(setupId, kSetupIdWidth);
  for (const std::int16_t* code : Codes(*this)) out.i16(*code);
  return bytes;
}

}  // namespace tavo
