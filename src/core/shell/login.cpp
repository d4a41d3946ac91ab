#include "core/shell/login.h"

namespace tavo {

std::string LoginMessage(int level) {
  switch (level) {
    case 1: return "Logged in for Limited Use";
    case 2: return "Logged in for Full Operator Use";
    case 3: return "Logged in for System Administrator Use";
    default: return std::string(kInvalidLoginMessage);
  }
}

LoginOutcome PressLogin(ProgramState& state, std::string_view typedUserId, std::string_view typedPassword,
                        const UserFileSecrets& secrets) {
  // A missing or damaged user file is replaced by the default file.
  UserFileCheck fileCheck = EnsureUserFile(state, secrets);
  bool fileError = false;
  // The table is read again at every press.
  if (!fileCheck.replacedByDefault && !ReadUserFile(state)) {
    // The file changed or became unreadable between the check and the read: the default
    // rule applies once more.
    fileCheck = EnsureUserFile(state, secrets);
    if (!fileCheck.replacedByDefault && !ReadUserFile(state)) fileError = true;
  }
  if (fileCheck.writeFailed) fileError = true;
  LoginOutcome outcome;
  if (fileError) {
    outcome.fileError = true;
    outcome.message = UserFileErrorMessage(state);
  } else {
    outcome = CheckLogin(state, typedUserId, typedPassword, secrets);
  }
  outcome.fileCheck = fileCheck;
  return outcome;
}

LoginOutcome CheckLogin(ProgramState& state, std::string_view typedUserId, std::string_view typedPassword,
                        const UserFileSecrets& secrets) {
  LoginOutcome outcome;
  // The typed texts, as the 12-character entries hold them.
  const std::string password =
      UpperCase8Bit(typedPassword.substr(0, std::min(typedPassword.size(), kPasswordMaxLength)));
  const std::string id = PadUserId(typedUserId);
  const std::int16_t code = ComputePasswordCode(password);

  // The first slot whose ID and code both match. A slot whose level is not a user level
  // (an empty slot, or a damaged one) never logs anybody in or out.
  state.LoginLevel = 0;
  for (const auto& slot : state.UserTable) {
    if (slot.level >= 1 && slot.level <= 3 && slot.userId == id && slot.passwordCode == code) {
      state.LoginLevel = slot.level;
      state.CurrentUserId = id;
      state.CurrentUserLevel = slot.level;
      break;
    }
  }

  outcome.level = state.LoginLevel;
  outcome.message = LoginMessage(state.LoginLevel);
  if (outcome.success()) {
    state.LoginAttempts = 0;
    const auto asEntered = [](std::string_view word) {
      return UpperCase8Bit(word.substr(0, std::min(word.size(), kPasswordMaxLength)));
    };
    outcome.builtInPassword = password == asEntered(secrets.factoryPassword) || password == asEntered(secrets.resetWord);
  } else {
    ++state.LoginAttempts;
    outcome.endProgram = state.LoginAttempts >= kMaxLoginAttempts;
  }
  return outcome;
}

}  // namespace tavo
