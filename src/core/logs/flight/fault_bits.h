#pragma once
// A fault word shown as the numbers of its set bits (1 for the lowest, 16 for 0x8000).

#include <array>
#include <cstdint>
#include <string>

namespace tavo {

// 17 entries: the set bits' numbers in rising order packed to the left, then single
// blanks; a word of 0 gives "0" in entry 0. Entry 16 is always a blank.
using FaultBitList = std::array<std::string, 17>;
FaultBitList ExpandFaultBits(std::uint16_t word);

// The bit text of the text file and printout: " 0" for a word of 0; otherwise per entry a
// blank before a one-digit number, the entry, and two blanks.
std::string FaultBitText(std::uint16_t word);

}  // namespace tavo
