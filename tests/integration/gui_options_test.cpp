// tavoground answers --help and --version on a machine without a display.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

#include "sim_process.h"

namespace tavo {
namespace {

struct Output {
  int status = -1;
  std::string text;
};

// Runs tavoground with `arguments` and no display to connect to (the X11 platform, no DISPLAY).
Output RunWithoutDisplay(const std::string& arguments) {
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb " +
                              (test::BinDir() / "tavoground").string() + " " + arguments + " 2>&1";
  Output output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.text.append(buffer, n);
  const int status = pclose(pipe);
  output.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return output;
}

TEST(GuiOptions, HelpAndVersionNeedNoDisplay) {
  const Output help = RunWithoutDisplay("--help");
  EXPECT_EQ(help.status, 0) << help.text;
  for (const char* option : {"--port <DEVICE>", "--home <DIR>", "--drive <LETTER=DIR>", "--print-pdf <DIR>", "--version"})
    EXPECT_NE(help.text.find(option), std::string::npos) << option << "\n" << help.text;

  const Output version = RunWithoutDisplay("--version");
  EXPECT_EQ(version.status, 0) << version.text;
  EXPECT_EQ(version.text, "tavoground " TAVO_VERSION "\n");
}

}  // namespace
}  // namespace tavo
