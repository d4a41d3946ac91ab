// The messages file "hectm.msg" that the engine maker's trend software writes. The input is
// the file: below the size limit the menu shows it as it is (and a line end), at the limit or
// above it says "File Too Big" and shows nothing.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "core/shell/console_dialogs.h"
#include "core/tools/hectm_launch.h"
#include "fuzz_sandbox.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavo;
  using namespace tavo::fuzz;
  static ProgramState state = [] {
    ProgramState made;
    made.setProgramDirectory(FuzzSandbox::instance().freshProgramDir());
    return made;
  }();
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::ofstream(state.InstallDir / kHectmMessagesName, std::ios::binary | std::ios::trunc) << input;

  std::ostream quiet(nullptr);
  ConsoleDialogs dialogs(quiet);
  const HectmMessages shown = ShowHectmMessages(state, dialogs);
  if (size < kHectmMessagesLimit)
    Require(shown.state == HectmMessagesState::Shown && shown.text == input + "\n", "the messages were not shown as written");
  else
    Require(shown.state == HectmMessagesState::TooBig && shown.text.empty(), "a file too big was shown");
  FuzzSandbox::instance().checkNothingOutside();
  return 0;
}
