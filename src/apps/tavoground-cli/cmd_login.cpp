// login: the login press without the form; prints the level name of the user.

#include <iostream>

#include "login_check.h"

namespace tavo::cli {
namespace {

int RunLogin(Invocation& invocation) {
  const Credentials credentials = TakeCredentials(invocation.args);
  ExpectNoMoreArguments(invocation.args);
  const LoginCheck login = LogIn(invocation, credentials, "login");
  if (login.status == kExitOk) std::cout << UserLevelName(login.level) << "\n";
  return login.status;
}

const CommandRegistration registration{{"login", "login --user ID --password PW", RunLogin}};

}  // namespace
}  // namespace tavo::cli
