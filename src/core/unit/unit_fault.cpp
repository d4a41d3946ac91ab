/*
 * Turns fault names into UnitFault values and builds what a fault puts on the line in place of a
 * frame. ParseUnitFault and UnitFaultNames share the kNames table, so a name added there is both
 * parsed and listed. SpoilFrame starts from a copy of the intended frame and either damages it,
 * damages it and recomputes the checksum so that only the intended check fails, or replaces it
 * with a different frame.
 */
#include "core/unit/unit_fault.h"

#include <array>
#include <charconv>
#include <utility>

#include "core/link/frame.h"

namespace tavo {

namespace {

// The order here is the order UnitFaultNames lists them.
constexpr std::array<std::pair<std::string_view, UnitFaultKind>, 10> kNames = {{
    {"no-reply", UnitFaultKind::NoReply},
    {"short", UnitFaultKind::Short},
    {"checksum", UnitFaultKind::Checksum},
    {"start", UnitFaultKind::Start},
    {"sender", UnitFaultKind::Sender},
    {"unknown-code", UnitFaultKind::UnknownCode},
    {"length", UnitFaultKind::Length},
    {"param", UnitFaultKind::Param},
    {"retransmit", UnitFaultKind::Retransmit},
    {"halfway", UnitFaultKind::Halfway},
}};

constexpr std::uint8_t kUnknownCode = 0xAB;

// Replaces the checksum so the spoiled frame still adds up.
void FixChecksum(std::vector<std::uint8_t>& frame) {
  // The checksum is computed over every byte before it.
  frame.back() = FrameChecksum(std::span(frame).first(frame.size() - 1));
}

// Codes whose frames have a set length, which the Length fault breaks by adding a byte rather than
// only changing the length byte.
bool HasFixedLength(std::uint8_t code) {
  return code == msg::kAcknowledge || code == msg::kEndOfData || code == msg::kRetransmit;
}

}  // namespace

std::optional<UnitFault> ParseUnitFault(std::string_view text) {
  const auto at = text.find('@');
  const std::string_view name = text.substr(0, at);
  // Without "@N" the fault falls on the first frame sent.
  int frameNumber = 1;
  if (at != std::string_view::npos) {
    const std::string_view number = text.substr(at + 1);
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), frameNumber);
    // The number must run to the end and be at least 1: "checksum@0", "checksum@" and
    // "checksum@2x" all give nothing.
    if (error != std::errc{} || end != number.data() + number.size() || frameNumber < 1) return std::nullopt;
  }
  for (const auto& [known, kind] : kNames)
    if (known == name) return UnitFault{kind, frameNumber};
  return std::nullopt;
}

std::string UnitFaultNames() {
  std::string names;
  for (const auto& [name, kind] : kNames) names += (names.empty() ? "" : ", ") + std::string(name);
  return names;
}

std::vector<std::uint8_t> SpoilFrame(UnitFaultKind kind, const std::vector<std::uint8_t>& frame) {
  std::vector<std::uint8_t> spoiled = frame;
  switch (kind) {
    case UnitFaultKind::NoReply:
      return {};
    case UnitFaultKind::Short:
      spoiled.pop_back();
      return spoiled;
    case UnitFaultKind::Halfway:
      // e.g. a 7-byte frame keeps its first 3 bytes.
      spoiled.resize(frame.size() / 2);
      return spoiled;
    case UnitFaultKind::Checksum:
      // Adding 1 wraps 255 to 0, which still differs from the right checksum.
      spoiled.back() = static_cast<std::uint8_t>(spoiled.back() + 1);
      return spoiled;
    case UnitFaultKind::Start:
      spoiled[0] = 0x55;
      return spoiled;
    case UnitFaultKind::Sender:
      spoiled[1] = kGroundSender;
      return spoiled;
    case UnitFaultKind::UnknownCode:
      spoiled[3] = kUnknownCode;
      FixChecksum(spoiled);
      return spoiled;
    case UnitFaultKind::Length:
      if (HasFixedLength(spoiled[3])) {
        // One parameter byte too many, the frame otherwise well formed.
        spoiled.back() = 0;
        spoiled[2] = static_cast<std::uint8_t>(spoiled[2] + 1);
        spoiled.push_back(0);
      } else {
        // A data frame may be any length: make the length byte disagree with the bytes sent.
        spoiled[2] = static_cast<std::uint8_t>(spoiled[2] + 1);
      }
      FixChecksum(spoiled);
      return spoiled;
    case UnitFaultKind::Param: {
      const std::array<std::uint8_t, 2> outOfRange = {'9', 0};
      // A new frame; the intended frame is dropped, not held back.
      return EncodeFrame(kUnitSender, msg::kUnitRequest, outOfRange);
    }
    case UnitFaultKind::Retransmit: {
      const std::array<std::uint8_t, 2> reason = {'0', '8'};
      // Reason "08" is the same reason the unit gives for a bad checksum; SimulatedUnit::put keeps
      // the intended frame to send later.
      return EncodeFrame(kUnitSender, msg::kRetransmit, reason);
    }
  }
  return spoiled;
}

}  // namespace tavo
