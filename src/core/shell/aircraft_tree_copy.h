#pragma once
// Copying one aircraft's tree (the eight directories "bms", "husk" and the six log directories
// below "husk") from an aircraft database to an archive drive or back, so that the destination
// is never lost or torn: the new tree is built in a directory beside the destination, every
// file is checked against its source, and only then are the two directories swapped. On any
// error the partial copy is removed and the destination stays as it was.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tavo {

namespace fs = std::filesystem;

// How the destination spells its directories when it does not have them yet: an archive
// writes every name in lower case, the database writes "BMS" and "HUSK" as the aircraft
// selection creates them. An existing destination keeps its own spelling.
enum class TreeSpelling { Archive, Database };

struct TreeCopyResult {
  std::string failure;  // empty when the destination now holds the new tree
  int filesCopied = 0;

  bool ok() const { return failure.empty(); }
};

// Makes `destination` hold the plain files of the eight directories of `source`, files whose
// name ends in ".EXE" left out; files the source no longer holds are gone afterwards.
// Sub-directories of the eight and anything else in the destination are kept as they were;
// symbolic links are never followed (in the source they are not copied). `source` must be a
// directory; `destination` need not exist, but its parent must. The caller recovers the
// parent (RecoverInterruptedTreeCopies) before it looks at what the destination holds.
TreeCopyResult ReplaceAircraftTree(const fs::path& source, const fs::path& destination, TreeSpelling spelling);

// Finishes what an interrupted ReplaceAircraftTree left in `parent`: a destination that was
// moved aside and not replaced is put back, and copies in progress are removed. Errors are
// ignored (a drive that cannot be written keeps what it has).
void RecoverInterruptedTreeCopies(const fs::path& parent);

// What an interrupted ReplaceAircraftTree may have left under `name`: nothing when the name
// is none of its own; else the name of the destination an old tree was moved aside from
// (empty for a new tree still being built, which is only removed).
struct TreeLeftover {
  std::string original;
};
std::optional<TreeLeftover> TreeLeftoverOfName(std::string_view name);

// True when `path` itself is a directory, not a symbolic link to one.
bool IsRealDirectory(const fs::path& path);

}  // namespace tavo
