// The archives on a drive, as the archive form lists them, in memory. The input is the
// entries of the drive's "air_cata": separated by NUL bytes, each a kind byte (directory,
// file, link to a directory, or a directory left by a copy in progress: a new tree being
// built, or an old one moved aside when the kind's next bit is set) and a name. Only real
// directories with an aircraft's name are listed, sorted without regard to case; what a copy
// left is recognised as such and never listed.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/shell/aircraft_tree_copy.h"
#include "core/shell/archive_operation.h"
#include "core/text/ascii_text.h"
#include "fuzz_sandbox.h"

namespace tavo::fuzz {
namespace {

// A name a directory can hold.
bool IsEntryName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

std::vector<DirectoryEntryKind> EntriesOf(std::string_view input) {
  std::vector<DirectoryEntryKind> entries;
  for (std::size_t at = 0; at < input.size();) {
    const std::size_t end = std::min(input.find('\0', at), input.size());
    const std::string_view entry = input.substr(at, end - at);
    at = end + 1;
    if (entry.size() < 2 || !IsEntryName(entry.substr(1))) continue;
    const auto kind = static_cast<unsigned char>(entry[0]);
    std::string name(entry.substr(1));
    const bool leftover = kind % 4 == 3;
    if (leftover) name += std::string((kind & 4) != 0 ? ".tavo-old-" : ".tavo-new-") + "Q7zQ7z";
    // A directory holds each name once.
    if (std::ranges::any_of(entries, [&](const DirectoryEntryKind& e) { return e.name == name; })) continue;
    // A file and a link to a directory are no real directories.
    entries.push_back({name, kind % 4 == 0 || leftover});
  }
  return entries;
}

}  // namespace
}  // namespace tavo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavo;
  using namespace tavo::fuzz;
  const std::vector<DirectoryEntryKind> entries =
      EntriesOf(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::vector<std::string> listed = ArchivedAircraftAmong(entries);

  std::size_t aircraftDirectories = 0;
  for (const DirectoryEntryKind& entry : entries) {
    const bool aircraft = entry.realDirectory && IsAircraftDirectoryName(entry.name);
    aircraftDirectories += aircraft;
    const bool isListed = std::ranges::find(listed, entry.name) != listed.end();
    Require(isListed == aircraft, "an entry was listed or left out wrongly");
    Require(!(TreeLeftoverOfName(entry.name) && isListed), "a copy's leftover was listed as an aircraft");
  }
  Require(listed.size() == aircraftDirectories, "the listing holds other names than the aircraft directories");
  Require(std::is_sorted(listed.begin(), listed.end(), LessIgnoringCase), "the listing is not sorted");
  return 0;
}
