#include "login_check.h"

#include <iostream>

#include "core/shell/login.h"
#include "platform/settings.h"

namespace tavo::cli {

Credentials TakeCredentials(std::vector<std::string>& args) {
  Credentials credentials;
  credentials.user = TakeOption(args, "user");
  credentials.password = TakeOption(args, "password");
  return credentials;
}

LoginCheck LogIn(Invocation& invocation, const Credentials& credentials, const std::string& what) {
  if (!credentials.user || !credentials.password) throw UsageError{what + " needs --user ID --password PW"};
  const LoginOutcome outcome = PressLogin(invocation.state, Latin1FromUtf8(*credentials.user),
                                          Latin1FromUtf8(*credentials.password), Settings().userFileSecrets());
  if (outcome.fileCheck.keptAside)
    std::cerr << "The damaged user file was kept as " << outcome.fileCheck.keptAside->string() << "\n";
  if (outcome.fileError) {
    invocation.dialogs.message(outcome.message);
    return {kExitFileError};
  }
  if (!outcome.success()) {
    invocation.dialogs.message(outcome.message);
    return {kExitRefused};
  }
  return {kExitOk, outcome.level};
}

int CheckLoginLevel(Invocation& invocation, const Credentials& credentials, int minimumLevel, const std::string& what) {
  const LoginCheck login = LogIn(invocation, credentials, what);
  if (login.status != kExitOk) return login.status;
  if (login.level < minimumLevel) {
    std::cerr << what << " needs the " << UserLevelName(minimumLevel) << " level; " << *credentials.user << " is "
              << UserLevelName(login.level) << "\n";
    return kExitRefused;
  }
  return kExitOk;
}

}  // namespace tavo::cli
