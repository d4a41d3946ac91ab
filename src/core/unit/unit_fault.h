#pragma once
// Faults a simulated unit can put on the line, once, in place of one of the frames it sends.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavo {

enum class UnitFaultKind {
  NoReply,      // the frame is not sent at all
  Short,        // the frame without its last byte
  Checksum,     // a wrong checksum
  Start,        // a wrong start byte
  Sender,       // the ground's sender byte in place of the unit's
  UnknownCode,  // a code no rule knows (checksum made to fit)
  Length,       // a length the code does not allow, or a length byte the bytes do not match
  Param,        // a frame whose parameters are out of range (type "9"), checksum made to fit
  Retransmit,   // a retransmission request in place of the frame; the frame follows later
  Halfway,      // the first half of the frame, then nothing
};

struct UnitFault {
  UnitFaultKind kind;
  int frameNumber = 1;  // 1-based over everything the unit sends in its run
};

// "checksum", "no-reply@3", ... Nothing when the text names no fault or a bad frame number.
std::optional<UnitFault> ParseUnitFault(std::string_view text);

// The names the parser knows, for usage texts.
std::string UnitFaultNames();

// What goes on the line in place of `frame` (a whole frame from the unit) for a fault of
// `kind`. For Retransmit the answer is the retransmission request only.
std::vector<std::uint8_t> SpoilFrame(UnitFaultKind kind, const std::vector<std::uint8_t>& frame);

}  // namespace tavo
