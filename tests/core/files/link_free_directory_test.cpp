// Linked folders inside a program directory are never written through; folders outside it,
// and the program directory itself, may be links.

#include "core/files/link_free_directory.h"

#include <gtest/gtest.h>

#include "core/files/output_file.h"
#include "core/files/safe_file.h"
#include "core/shell/program_state.h"
#include "core/shell/safe_path.h"
#include "support/temp_dir.h"

namespace tavo {
namespace {

namespace fs = std::filesystem;

// A program directory with an aircraft's type folder, where one folder on the way is a link
// to a folder outside.
struct LinkedFolder {
  explicit LinkedFolder(const char* linked) {
    program.setProgramDirectory(dir.path() / "home");
    ProtectProgramDirectory(program.InstallDir);
    fs::create_directories(target);
    fs::path way = dir.path() / "home";
    for (const char* part : {"AIR_CATA", "N900", "HUSK", "XCD"}) {
      way /= part;
      if (std::string_view(part) == linked) {
        link = way;
        fs::create_directories(way.parent_path());
        fs::create_directory_symlink(target, way);
        // Whatever lies below the link is made at its target, as a crew's copy would be.
        way = target;
      } else {
        fs::create_directories(way);
      }
    }
  }

  test::TempDir dir;
  ProgramState program;
  fs::path target = dir.path() / "elsewhere";
  fs::path link;
  fs::path file = dir.path() / "home" / "AIR_CATA" / "N900" / "HUSK" / "XCD" / "xcd.dn";
};

TEST(LinkFreeDirectory, LinkedFoldersInsideTheProgramDirectoryAreRefused) {
  for (const char* linked : {"AIR_CATA", "N900", "HUSK", "XCD"}) {
    SCOPED_TRACE(linked);
    LinkedFolder f(linked);
    const std::string refusal = f.link.string() + ": is a symbolic link; the program does not write through links";
    const auto written = WriteFileAtomically(f.file, std::string_view("logs"));
    EXPECT_EQ(written.message(), refusal);
    OutputFile output;
    EXPECT_EQ(output.open(f.file, OutputFile::Mode::Truncate).message(), refusal);
    EXPECT_EQ(MakeDirectory(f.file.parent_path() / "new").message(), refusal);
    EXPECT_FALSE(CreateDirectoriesInside(f.program.AircraftDbRoot, "N900/HUSK/XCD/new"));
    // Nothing at the link's target: only what was made there before.
    for (const auto& entry : fs::recursive_directory_iterator(f.target))
      EXPECT_TRUE(entry.is_directory()) << entry.path();
    EXPECT_TRUE(fs::is_symlink(f.link));
  }
}

TEST(LinkFreeDirectory, FoldersOutsideAndTheProgramDirectoryItselfMayBeLinks) {
  test::TempDir dir;
  fs::create_directories(dir.path() / "real-home" / "AIR_CATA");
  fs::create_directory_symlink(dir.path() / "real-home", dir.path() / "home");
  ProgramState program;
  program.setProgramDirectory(dir.path() / "home");
  ProtectProgramDirectory(program.InstallDir);
  EXPECT_TRUE(WriteFileAtomically(program.AircraftDbRoot / "notes.txt", std::string_view("in")));
  EXPECT_TRUE(MakeDirectory(program.AircraftDbRoot / "N1"));
  EXPECT_TRUE(fs::is_directory(dir.path() / "real-home" / "AIR_CATA" / "N1"));

  // A CSV folder the user names outside the program directory.
  fs::create_directories(dir.path() / "exports");
  fs::create_directory_symlink(dir.path() / "exports", dir.path() / "csv-link");
  EXPECT_TRUE(WriteFileAtomically(dir.path() / "csv-link" / "trend.csv", std::string_view("a,b\r\n")));
  EXPECT_TRUE(fs::exists(dir.path() / "exports" / "trend.csv"));
}

}  // namespace
}  // namespace tavo
