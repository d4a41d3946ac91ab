// The user file GP.PSW. The input is the file: it is read (exactly 160 bytes read and
// encode back to themselves; any other length is refused), then the login is pressed
// with the first slot's ID three times, and the file must be a 160-byte user file after.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <span>

#include "core/shell/login.h"
#include "core/shell/user_file.h"
#include "fuzz_sandbox.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavo;
  using namespace tavo::fuzz;
  FuzzSandbox& sandbox = FuzzSandbox::instance();
  ProgramState state;
  state.setProgramDirectory(sandbox.freshProgramDir());
  {
    std::ofstream out(state.UserFilePath, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }

  const bool read = ReadUserFile(state);
  Require(read == (size == kUserFileSize), "user file of the wrong length judged wrongly");
  if (read)
    Require(std::ranges::equal(EncodeUserTable(state.UserTable), std::span(data, size)),
            "user table does not encode back to its file");

  const UserFileSecrets secrets;
  const std::string id = state.UserTable[0].userId;
  for (const std::string_view password : {std::string_view(""), std::string_view(secrets.resetWord), std::string_view("x")})
    PressLogin(state, id, password, secrets);
  Require(fs::file_size(state.UserFilePath) == kUserFileSize, "login left a user file of the wrong length");
  sandbox.checkNothingOutside();
  return 0;
}
