/*
 * Turns a 16-bit fault word into the numbers of its set bits, first as a fixed 17-entry list and
 * then, from that list, as the padded report text and the view's space-separated text.
 */
#include "core/logs/flight/fault_bits.h"

#include "core/logs/flight/fault_words.h"

namespace tavo {

FaultBitList ExpandFaultBits(std::uint16_t word) {
  FaultBitList list;
  list.fill(std::string(1, ' '));
  if (word == 0) {
    list[0] = std::string(1, '0');
    return list;
  }
  std::size_t next = 0;
  // Bits are numbered from 1 and packed left: 0x8005 gives "1", "3", "16", then blanks. At most 16
  // entries fill, so entry 16 stays blank.
  for (int bit = 1; bit <= 16; ++bit)
    if (word & (1u << (bit - 1))) list[next++] = std::to_string(bit);
  return list;
}

std::string FaultBitText(std::uint16_t word) {
  if (word == 0) return " 0";
  std::string text;
  text.reserve(17 * 4);
  for (const auto& entry : ExpandFaultBits(word)) {
    // A one-digit number gets a leading blank so columns line up: 0x0005 starts " 1   3  ", and
    // each blank entry adds three blanks.
    if (entry.size() == 1 && entry[0] >= '1' && entry[0] <= '9') text.push_back(' ');
    text.append(entry).append(2, ' ');
  }
  return text;
}

std::string SetBitNumbers(std::uint16_t word) {
  std::string text;
  for (const std::string& entry : ExpandFaultBits(word)) {
    // The first blank entry ends the packed numbers; a word of 0 gives "0" from entry 0.
    if (entry == " ") break;
    if (!text.empty()) text += ' ';
    text += entry;
  }
  return text;
}

}  // namespace tavo
