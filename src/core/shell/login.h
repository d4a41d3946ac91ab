#pragma once
// The login press of the login form, without the form: it reads (or replaces) the
// user file, looks for the first slot that matches the typed ID and password, updates the
// login fields of ProgramState and says what the form must show and do.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/shell/program_state.h"
#include "core/shell/user_file.h"

namespace tavo {

inline constexpr std::string_view kInvalidLoginMessage = "Invalid Login Sequence";
inline constexpr int kMaxLoginAttempts = 3;

// The login message of a level: "Logged in for Limited Use", "Logged in for Full Operator
// Use", "Logged in for System Administrator Use"; "Invalid Login Sequence" for 0 (and for
// any level outside 1..3).
std::string LoginMessage(int level);

struct LoginOutcome {
  // Level found (LoginLevel): 1..3 on success, 0 when no slot matched.
  std::int16_t level = 0;
  bool success() const { return level >= 1 && level <= 3; }
  // Shown in a message box with an OK button and no title of its own.
  std::string message;
  // The third failure in a row: the program ends once the message has been acknowledged.
  bool endProgram = false;
  // The user file could not be read even after writing the default file; `message` says so.
  // Such a press is not counted as a failed attempt.
  bool fileError = false;
  // What step 1 did to the user file.
  UserFileCheck fileCheck;
  // The login succeeded with the factory password or the reset word of the settings: a
  // password everybody can read in the manual, to be changed at once.
  bool builtInPassword = false;
};

inline constexpr std::string_view kBuiltInPasswordWarning =
    "This login used a built-in password (the factory password or the reset word), which anybody can look up.";

// The login press with the texts of the user ID and password entries (8-bit characters, as
// typed; only their first 12 characters count, as the entries let no more through). On a
// success sets CurrentUserId, CurrentUserLevel and resets LoginAttempts (the caller then
// calls ApplyUserLevel with `level`); on a failure leaves the current user as it was and
// counts the attempt.
LoginOutcome PressLogin(ProgramState& state, std::string_view typedUserId, std::string_view typedPassword,
                        const UserFileSecrets& secrets);

// The login press's check of the typed texts against `state.UserTable` as read, without the
// user file: PressLogin once the file is read.
LoginOutcome CheckLogin(ProgramState& state, std::string_view typedUserId, std::string_view typedPassword,
                        const UserFileSecrets& secrets);

}  // namespace tavo
