// login: the login press without the form; prints the level name of the user.

#include <iostream>

#include "login_check.h"

namespace tavo::cli {
namespace {

void DeclareLogin(CLI::App& command, Credentials& credentials) { DeclareCredentials(command, credentials, true); }

int RunLogin(Invocation& invocation, const Credentials& credentials) {
  const LoginCheck login = LogIn(invocation, credentials);
  if (login.status == kExitOk) std::cout << UserLevelName(login.level) << "\n";
  return login.status;
}

const CommandRegistration registration{
    "login", "checks a login and prints its level: Limited User, Full User or Sys Admin",
    {kExitOk, kExitUsage, kExitFileError, kExitRefused}, DeclareLogin, RunLogin};

}  // namespace
}  // namespace tavo::cli
