/*
 * Encodes and decodes the 630-byte setup record in a single field order. PartNumbers and Codes
 * give decode and encode the same member order. They are templates, so a const record yields
 * pointers to const. Engine blocks follow kEngineConstants, so reordering that table changes the
 * file layout.
 */
#include "core/logs/setup/setup_record.h"

#include <stdexcept>
#include <type_traits>
#include <variant>

#include "core/logs/setup/engine_constants.h"

namespace tavo {
namespace {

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
  for (const EngineConstant& c : kEngineConstants)
    std::visit([&](auto field) {
      // Float members take 4 bytes and double members take 8. Nine floats and nineteen doubles
      // give 36 + 152 = 188 bytes, which is EngineSetup::kSize.
      if constexpr (std::is_same_v<decltype(field), float EngineSetup::*>)
        e.*field = in.f32();
      else
        e.*field = in.f64();
    }, c.field);
  return e;
}

void EngineSetup::write(ByteWriter& out) const {
  for (const EngineConstant& c : kEngineConstants)
    std::visit([&](auto field) {
      if constexpr (std::is_same_v<decltype(field), float EngineSetup::*>)
        out.f32(this->*field);
      else
        out.f64(this->*field);
    }, c.field);
}

SetupRecord SetupRecord::decode(std::span<const std::uint8_t> bytes) {
  // Longer input is accepted and the bytes past kSize are ignored. The 630 bytes break down as 228
  // text bytes (12 + 144 + 72), 376 engine bytes, 6 time bytes, 8 ID bytes and 12 code bytes.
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
  // Reserving kSize only avoids regrowth. The writer still appends every byte.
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
