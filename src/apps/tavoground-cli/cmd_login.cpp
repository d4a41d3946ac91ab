// login: the login press without the form; prints the level name of the user.

#include <iostream>

#include "cli.h"
#include "core/shell/login.h"
#include "platform/settings.h"

namespace tavo::cli {
namespace {

int RunLogin(Invocation& invocation) {
  auto& args = invocation.args;
  const auto user = TakeOption(args, "user");
  const auto password = TakeOption(args, "password");
  if (!args.empty()) throw UsageError{"unexpected argument: " + args.front()};
  if (!user || !password) throw UsageError{"login needs --user ID --password PW"};

  // The user file holds 8-bit characters; the command line gives UTF-8.
  const LoginOutcome outcome = PressLogin(invocation.state, Latin1FromUtf8(*user), Latin1FromUtf8(*password),
                                          Settings().userFileSecrets());
  if (outcome.fileCheck.keptAside)
    std::cerr << "The damaged user file was kept as " << outcome.fileCheck.keptAside->string() << "\n";
  if (outcome.fileError) {
    invocation.dialogs.message(outcome.message);
    return kExitFileError;
  }
  if (!outcome.success()) {
    invocation.dialogs.message(outcome.message);
    return kExitRefused;
  }
  std::cout << UserLevelName(outcome.level) << "\n";
  return kExitOk;
}

const CommandRegistration registration{{"login", "login --user ID --password PW", RunLogin}};

}  // namespace
}  // namespace tavo::cli
