/*
 * Holds the user file's byte layout, the password code and the file handling around them.
 * DecodeUserTable and EncodeUserTable map the ten slots to and from exactly kUserFileSize bytes,
 * and ReadUserFile and WriteUserFile move them between `state.UserFilePath` and `state.UserTable`.
 * EnsureUserFile judges the file only by its kind and size. It keeps a wrongly sized file aside
 * under a fresh name from DamagedFileName, then writes the default table built from the two words.
 * IDs and password codes both upper-case text byte by byte in Latin-1.
 */
#include "core/shell/user_file.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "core/files/safe_file.h"
#include "core/logs/common/byte_io.h"

namespace tavo {
namespace {

unsigned char Upper8(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 0x20);
  // Latin-1 small letters à..þ (except ÷) have their capitals 0x20 below.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 0x20);
  // ÿ (0xFF) and ß (0xDF) lie outside both ranges and stay as they are.
  return c;
}

std::string TimestampForFileName() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[32];
  // The local time gives 15 characters, well within the buffer.
  std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
  return buffer;
}

// A name beside `file` that does not exist yet: "<name>.damaged-<timestamp>[-n]".
fs::path DamagedFileName(const fs::path& file) {
  const std::string base = file.filename().string() + ".damaged-" + TimestampForFileName();
  std::error_code ec;
  fs::path candidate = file.parent_path() / base;
  // Suffixes start at -2; an error from exists counts as not existing and ends the search.
  for (int n = 2; fs::exists(candidate, ec); ++n)
    candidate = file.parent_path() / (base + "-" + std::to_string(n));
  return candidate;
}

}  // namespace

std::string UpperCase8Bit(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(Upper8(static_cast<unsigned char>(c)));
  return out;
}

std::string Latin1FromUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      ++i;
      continue;
    }
    // Lead bytes C2–DF start two-byte sequences, F0–F4 four bytes, and any other lead from E0 up
    // three bytes; 80–C1 get 0 and are kept as single bytes.
    int length = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
    // A sequence cut off by the end of the text, or with a tail byte that is not 10xxxxxx, is not
    // taken as UTF-8.
    bool valid = length > 0 && i + length <= text.size();
    for (int k = 1; valid && k < length; ++k)
      valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    if (!valid) {  // not UTF-8: keep the byte as an 8-bit character
      out.push_back(static_cast<char>(c));
      ++i;
      continue;
    }
    // Only leads C2 and C3 code U+0080..U+00FF: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9, é.
    if (length == 2 && c <= 0xC3)
      out.push_back(static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F)));
    else
      out.push_back('?');
    i += length;
  }
  return out;
}

std::int16_t ComputePasswordCode(std::string_view password) {
  std::uint32_t code = 0;
  std::uint32_t position = 1;
  // Characters weigh by their position from 1: "ab" gives 1×65 + 2×66 = 197.
  for (char c : password) code += position++ * Upper8(static_cast<unsigned char>(c));
  // Only the low 16 bits are kept and then read as signed, so sums from 32768 up to 65535 come out
  // negative.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(code & 0xFFFFu));
}

std::string PadUserId(std::string_view id) {
  // The ID is cut to 12 before upper-casing; upper-casing keeps the length, so resize only pads.
  std::string padded = UpperCase8Bit(id.substr(0, std::min(id.size(), kUserIdWidth)));
  padded.resize(kUserIdWidth, ' ');
  return padded;
}

UserTableType DefaultUserTable(const UserFileSecrets& secrets) {
  UserTableType table{};  // every slot: 12 blanks, level 0, code 1
  // Only slots 0 and 1 are filled; the rest keep the free-slot default.
  table[0] = {PadUserId(kAdministratorId), 3, ComputePasswordCode(secrets.factoryPassword)};
  table[1] = {PadUserId(kOperatorId), 2, ComputePasswordCode(secrets.resetWord)};
  return table;
}

std::array<std::uint8_t, kUserFileSize> EncodeUserTable(const UserTableType& table) {
  Bytes bytes;
  bytes.reserve(kUserFileSize);
  ByteWriter writer(bytes);
  for (const auto& slot : table) {
    writer.text(slot.userId, kUserIdWidth);
    writer.i16(slot.level);
    writer.i16(slot.passwordCode);
  }
  std::array<std::uint8_t, kUserFileSize> out{};
  // Ten slots of 12 + 2 + 2 bytes fill the 160 exactly.
  std::copy(bytes.begin(), bytes.end(), out.begin());
  return out;
}

std::optional<UserTableType> DecodeUserTable(std::span<const std::uint8_t> bytes) {
  // With the size checked first, the reader never runs past the end.
  if (bytes.size() != kUserFileSize) return std::nullopt;
  UserTableType table{};
  ByteReader reader(bytes);
  for (auto& slot : table) {
    slot.userId = reader.text(kUserIdWidth);
    slot.level = reader.i16();
    slot.passwordCode = reader.i16();
  }
  return table;
}

bool ReadUserFile(ProgramState& state) {
  std::ifstream in(state.UserFilePath, std::ios::binary);
  if (!in) return false;
  // The whole file is read in; a missing file has already failed at the open.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  auto table = DecodeUserTable(bytes);
  if (!table) return false;
  // The table is replaced only after decoding succeeds.
  state.UserTable = *table;
  return true;
}

bool WriteUserFile(const ProgramState& state) {
  // Owner-only from the first byte, through a temporary file no link can redirect.
  return WriteFileAtomically(state.UserFilePath, EncodeUserTable(state.UserTable), FileAccess::OwnerOnly).ok();
}

std::string UserFileErrorMessage(const ProgramState& state) {
  return "Cannot read or write the user file\n" + state.UserFilePath.string();
}

bool WriteDefaultUserFile(ProgramState& state, const UserFileSecrets& secrets) {
  state.UserTable = DefaultUserTable(secrets);
  return WriteUserFile(state);
}

UserFileCheck EnsureUserFile(ProgramState& state, const UserFileSecrets& secrets) {
  UserFileCheck check;
  std::error_code ec;
  const auto status = fs::status(state.UserFilePath, ec);
  // fs::status follows links. Anything that is not a regular file, a missing file included, goes
  // straight to the default without being kept aside.
  if (!ec && fs::is_regular_file(status)) {
    const auto size = fs::file_size(state.UserFilePath, ec);
    // A file of the right size is accepted unread, and the check reports nothing done.
    if (!ec && size == kUserFileSize) return check;
    // When the size cannot be read, the file is replaced without being kept aside.
    if (!ec) {
      // Damaged: keep it beside the new file rather than overwrite it.
      const fs::path aside = DamagedFileName(state.UserFilePath);
      // Renaming moves the file aside. When that fails, a copy is tried, leaving the original to
      // be replaced by the write below.
      fs::rename(state.UserFilePath, aside, ec);
      if (ec) {
        ec.clear();
        fs::copy_file(state.UserFilePath, aside, ec);
      }
      // keptAside is set only when the rename or copy succeeded; the default is written either
      // way.
      if (!ec) check.keptAside = aside;
    }
  }
  check.replacedByDefault = true;
  check.writeFailed = !WriteDefaultUserFile(state, secrets);
  return check;
}

}  // namespace tavo
