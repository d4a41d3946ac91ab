#pragma once
// The login press from --user ID --password PW, as the login form does it: the login
// command prints the level it reaches, the link commands ask for a minimum level.

#include <optional>
#include <string>
#include <vector>

#include "cli.h"

namespace tavo::cli {

// User levels the commands ask for.
inline constexpr int kLimitedUserLevel = 1;
inline constexpr int kFullUserLevel = 2;
inline constexpr int kSysAdminLevel = 3;

struct Credentials {
  std::optional<std::string> user;
  std::optional<std::string> password;
  bool given() const { return user || password; }
};

// Removes "--user ID" and "--password PW" from args.
Credentials TakeCredentials(std::vector<std::string>& args);

struct LoginCheck {
  int status = kExitOk;  // kExitOk, kExitFileError (user file unusable) or kExitRefused
  int level = 0;         // the level reached, when status is kExitOk
};

// Presses the login with the credentials (UTF-8 on the command line, 8-bit characters in
// the user file). A failure is said in one line on stderr, as is a damaged user file kept
// aside. Throws UsageError when either is missing; `what` names the action in its message.
LoginCheck LogIn(Invocation& invocation, const Credentials& credentials, const std::string& what);

// LogIn, then the level reached must be at least `minimumLevel`: kExitOk, or the exit code
// after a one-line message on stderr (kExitRefused for a level below it).
int CheckLoginLevel(Invocation& invocation, const Credentials& credentials, int minimumLevel, const std::string& what);

}  // namespace tavo::cli
