/*
 * Carries out the login from the command line. DeclareCredentials binds --user and --password into
 * the optional fields of Credentials. SiteSecrets reads the user-file secrets from the settings
 * once per process. LogIn presses the login against the program state and turns the outcome into
 * an exit status and a level. CheckLoginLevel then compares that level with a minimum. LogIn reads
 * both fields with value(), so it may run only when both were given; declaring them required
 * guarantees that.
 */
#include "login_check.h"

#include <iostream>

#include "core/shell/login.h"
#include "platform/settings.h"

namespace tavo::cli {

void DeclareCredentials(CLI::App& command, Credentials& credentials, bool required) {
  CLI::Option* user = command.add_option_function<std::string>(
      "--user", [&credentials](const std::string& id) { credentials.user = id; }, "the user ID of the login");
  CLI::Option* password = command.add_option_function<std::string>(
      "--password", [&credentials](const std::string& word) { credentials.password = word; },
      "the password of the login");
  // The two needs() calls run in both directions, so either both options are given or neither is;
  // with `required` false a command can test Credentials::given().
  user->type_name("ID")->required(required)->needs(password);
  password->type_name("PW")->required(required)->needs(user);
}

const UserFileSecrets& SiteSecrets() {
  // A function-local static is initialised on the first call only, so refusals from the settings
  // are printed once, however many logins a run makes.
  static const UserFileSecrets secrets = [] {
    const SiteUserFileSecrets site = Settings().userFileSecrets();
    for (const std::string& refusal : site.refusals) std::cerr << refusal << "\n";
    return site.secrets;
  }();
  return secrets;
}

LoginCheck LogIn(Invocation& invocation, const Credentials& credentials) {
  const LoginOutcome outcome = PressLogin(invocation.state, Latin1FromUtf8(credentials.user.value()),
                                          Latin1FromUtf8(credentials.password.value()), SiteSecrets());
  // The notice about a damaged user file kept aside is printed whether or not the login then
  // succeeds.
  if (outcome.fileCheck.keptAside)
    std::cerr << "The damaged user file was kept as " << outcome.fileCheck.keptAside->string() << "\n";
  // A file error is checked before success, so an unusable user file gives kExitFileError rather
  // than kExitRefused.
  if (outcome.fileError) {
    invocation.dialogs.message(outcome.message);
    return {kExitFileError};
  }
  if (!outcome.success()) {
    invocation.dialogs.message(outcome.message);
    return {kExitRefused};
  }
  // A built-in password only warns: the login still succeeds with its level.
  if (outcome.builtInPassword)
    std::cerr << "Warning: " << kBuiltInPasswordWarning << " Change it with \"tavoground-cli users passwd\".\n";
  return {kExitOk, outcome.level};
}

int CheckLoginLevel(Invocation& invocation, const Credentials& credentials, int minimumLevel, const std::string& what) {
  const LoginCheck login = LogIn(invocation, credentials);
  if (login.status != kExitOk) return login.status;
  // Levels compare as numbers: 1 Limited, 2 Full, 3 Sys Admin. A Limited User (1) asking for 2 is
  // refused.
  if (login.level < minimumLevel) {
    std::cerr << what << " needs the " << UserLevelName(minimumLevel) << " level; " << *credentials.user << " is "
              << UserLevelName(login.level) << "\n";
    return kExitRefused;
  }
  return kExitOk;
}

}  // namespace tavo::cli
