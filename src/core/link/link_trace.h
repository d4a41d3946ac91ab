#pragma once
// The frame trace "gpsim.log": each frame sent or received during the latest exchange,
// one byte per record, in quoted-field records ending with CR LF. Nothing reads it back;
// it is there for the person chasing a line problem.

#include <cstdint>
#include <ostream>
#include <span>
#include <string_view>

namespace tavo {

inline constexpr std::string_view kTransmitTitle = "Transmit buffer";
inline constexpr std::string_view kReceiveTitle = "Received Buffer";

void TraceFrame(std::ostream& trace, std::string_view title,
                std::span<const std::uint8_t> frame);

// A line of plain text between the frames (a change of pace, say).
void TraceNote(std::ostream& trace, std::string_view note);

}  // namespace tavo
