// The archives on a drive, as the archive form lists them. The input is the drive's
// "air_cata": entries separated by NUL bytes, each a kind byte (directory, file, link to a
// directory, or a directory left by a copy in progress with its mark) and a name. Only real
// directories with an aircraft's name are listed, sorted without regard to case; the listing
// never writes outside the drive.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "core/shell/aircraft_tree_copy.h"
#include "core/shell/archive_operation.h"
#include "core/shell/safe_path.h"
#include "core/text/ascii_text.h"
#include "fuzz_sandbox.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavo;
  using namespace tavo::fuzz;
  const fs::path drive = FuzzSandbox::instance().freshProgramDir();
  const fs::path root = drive / "air_cata";
  fs::create_directory(root);
  std::string input(reinterpret_cast<const char*>(data), size);
  std::error_code ec;
  for (std::size_t at = 0; at < input.size();) {
    const std::size_t end = std::min(input.find('\0', at), input.size());
    const std::string entry = input.substr(at, end - at);
    at = end + 1;
    if (entry.size() < 2 || !IsSafePathComponent(entry.substr(1)) || entry.size() > 64) continue;
    const fs::path path = root / entry.substr(1);
    switch (entry[0] % 4) {
      case 0: fs::create_directory(path, ec); break;
      case 1: std::ofstream(path) << "x"; break;
      case 2: fs::create_directory_symlink(drive, path, ec); break;
      default: fs::create_directory(path.string() + ".tavo-new-" + std::string(6, 'Q'), ec); break;
    }
  }

  const auto listed = ListArchivedAircraft(drive);
  Require(listed.has_value(), "a readable drive was not listed");
  for (const std::string& name : *listed)
    Require(IsAircraftDirectoryName(name) && IsRealDirectory(root / name), "listed what is no archived aircraft");
  Require(std::is_sorted(listed->begin(), listed->end(), LessIgnoringCase), "the listing is not sorted");
  FuzzSandbox::instance().checkNothingOutside();
  return 0;
}
