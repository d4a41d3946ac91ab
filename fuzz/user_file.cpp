// The user file GP.PSW, in memory. The input is the file's bytes: exactly 160 bytes are read
// as the user table and encode back to themselves, any other length is refused (the login
// press then replaces the file by the default table). The login is then checked against the
// table with the first slot's ID and a few passwords: a success logs that ID in at a user
// level, a failure leaves the logged-in user as it was.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/shell/login.h"
#include "core/shell/user_file.h"
#include "fuzz_sandbox.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavo;
  using namespace tavo::fuzz;
  const std::span<const std::uint8_t> bytes(data, size);
  const std::optional<UserTableType> table = DecodeUserTable(bytes);
  Require(table.has_value() == (size == kUserFileSize), "user file of the wrong length judged wrongly");
  if (table)
    Require(std::ranges::equal(EncodeUserTable(*table), bytes), "user table does not encode back to its file");

  const UserFileSecrets secrets;
  ProgramState state;
  state.UserTable = table.value_or(DefaultUserTable(secrets));
  const std::string id = state.UserTable[0].userId;
  for (const std::string_view password : {std::string_view(""), std::string_view(secrets.resetWord),
                                          std::string_view(secrets.factoryPassword), std::string_view("x")}) {
    const std::string before = state.CurrentUserId;
    const LoginOutcome outcome = CheckLogin(state, id, password, secrets);
    if (outcome.success())
      Require(state.CurrentUserId == PadUserId(id) && state.CurrentUserLevel == outcome.level,
              "a login succeeded for another user or level");
    else
      Require(state.CurrentUserId == before && outcome.message == kInvalidLoginMessage,
              "a failed login changed the user or said otherwise");
  }
  return 0;
}
