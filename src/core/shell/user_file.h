#pragma once
// The user file "GP.PSW": 160 bytes, 10 slots of 16 bytes (12-character user ID,
// 16-bit level, 16-bit password code, little-endian), and the password code that it keeps
// instead of the password itself.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/shell/program_state.h"

namespace tavo {

namespace fs = std::filesystem;

inline constexpr std::size_t kUserSlotCount = 10;
inline constexpr std::size_t kUserSlotSize = 16;
inline constexpr std::size_t kUserFileSize = kUserSlotCount * kUserSlotSize;  // 160
inline constexpr std::size_t kUserIdWidth = 12;
inline constexpr std::size_t kPasswordMaxLength = 12;  // what the entry fields let through

// The administrator account of a fresh user file.
inline constexpr std::string_view kAdministratorId = "KX400R7TZ";
inline constexpr std::string_view kOperatorId = "OPERATOR";
// Built-in defaults of the two settings below (settings "users/factoryPassword" and
// "users/resetWord" of the platform layer override them).
inline constexpr std::string_view kDefaultFactoryPassword = "ROTOR-900";
inline constexpr std::string_view kDefaultResetWord = "MARIGOLD";

// The two built-in words: the administrator's factory password, whose code a fresh user file
// gives "KX400R7TZ", and the reset word that new and reset users (and "OPERATOR" of a fresh
// file) get.
struct UserFileSecrets {
  std::string factoryPassword{kDefaultFactoryPassword};
  std::string resetWord{kDefaultResetWord};
};

// Upper case of an 8-bit text: ASCII letters and the Latin-1 letters (the user file and the
// entries hold 8-bit characters).
std::string UpperCase8Bit(std::string_view text);

// The text as the 8-bit (Latin-1) characters the user file holds: UTF-8 sequences of Latin-1
// characters become one byte, others '?'; bytes that are not UTF-8 are kept as they are.
std::string Latin1FromUtf8(std::string_view text);

// Sum over positions i = 1.. of i x (8-bit code of the i-th character of the text in upper
// case). "abc" gives 398; the empty text 0. Entries of at most 12 characters never exceed
// 19890; longer texts wrap modulo 2^16, so the code is defined for any text.
std::int16_t ComputePasswordCode(std::string_view password);

// A user ID as slots hold it: upper case, left-aligned, blank-padded (or cut) to 12.
std::string PadUserId(std::string_view id);

// The table of a fresh user file: "KX400R7TZ" level 3 with the factory password's code,
// "OPERATOR" level 2 with the reset word's code, slots 2 to 9 empty (blanks, 0, code 1).
UserTableType DefaultUserTable(const UserFileSecrets& secrets);

// The 160 bytes of a user table, and back (nothing unless exactly 160 bytes are given).
std::array<std::uint8_t, kUserFileSize> EncodeUserTable(const UserTableType& table);
std::optional<UserTableType> DecodeUserTable(std::span<const std::uint8_t> bytes);

// Reads `state.UserFilePath` into `state.UserTable`. False (table unchanged) when the file
// cannot be read or is not exactly 160 bytes long.
bool ReadUserFile(ProgramState& state);

// Writes the 10 slots of `state.UserTable` to `state.UserFilePath` as exactly 160 bytes,
// readable and writable by the owner only (0600). The file is replaced whole (written
// beside it, then renamed), so a failure never leaves a half-written user file. False on
// failure.
bool WriteUserFile(const ProgramState& state);

// "Cannot read or write the user file" and its path, for every operation on it that fails.
std::string UserFileErrorMessage(const ProgramState& state);

// Fills `state.UserTable` with the default table and writes it (WriteUserFile).
bool WriteDefaultUserFile(ProgramState& state, const UserFileSecrets& secrets);

// Step 1 of the login press: when the user file is missing, cannot be measured or is not
// exactly 160 bytes long, the default file is written. A damaged file (one that exists with
// another length) is first kept beside it as "GP.PSW.damaged-YYYYMMDD-HHMMSS", so no account
// data disappears without trace.
struct UserFileCheck {
  bool replacedByDefault = false;
  std::optional<fs::path> keptAside;  // where the damaged file now lies
  bool writeFailed = false;           // the default file could not be written
};
UserFileCheck EnsureUserFile(ProgramState& state, const UserFileSecrets& secrets);

}  // namespace tavo
