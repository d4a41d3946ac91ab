#pragma once
// The login press from --user ID --password PW, as the login form does it: the login
// command prints the level it reaches, the link commands ask for a minimum level.

#include <optional>
#include <string>

#include "cli.h"
#include "core/shell/user_file.h"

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

// Declares "--user ID" and "--password PW" on `command`, each needing the other; `required`
// makes them part of every use of the command.
void DeclareCredentials(CLI::App& command, Credentials& credentials, bool required);

// The two words of the user file from the settings, read once; a refused setting is said in
// one line on stderr and its built-in word used.
const UserFileSecrets& SiteSecrets();

struct LoginCheck {
  int status = kExitOk;  // kExitOk, kExitFileError (user file unusable) or kExitRefused
  int level = 0;         // the level reached, when status is kExitOk
};

// Presses the login with the credentials (UTF-8 on the command line, 8-bit characters in
// the user file), both given. A failure is said in one line on stderr, as is a damaged user
// file kept aside.
LoginCheck LogIn(Invocation& invocation, const Credentials& credentials);

// LogIn, then the level reached must be at least `minimumLevel`: kExitOk, or the exit code
// after a one-line message on stderr (kExitRefused for a level below it); `what` names the
// action in that message.
int CheckLoginLevel(Invocation& invocation, const Credentials& credentials, int minimumLevel, const std::string& what);

}  // namespace tavo::cli
