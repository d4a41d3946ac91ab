// Peak memory of copying a large file: an archive and a restore of an aircraft holding one
// (tavoground-cli, as a crew runs them) and a plain file copy of the file layer (the one every
// download, upload and recovery uses), each in a process of its own whose peak resident size
// the kernel reports when it ends. Prints the figures; exit status 1 when one reaches the limit
// or a copy is not whole.
//
//   bench_copy_memory [FILE_MB=300] [LIMIT_MB=100]

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../tests/integration/sim_process.h"
#include "../tests/support/temp_dir.h"
#include "core/files/file_blocks.h"
#include "core/files/safe_file.h"

namespace {

namespace fs = std::filesystem;

struct Peak {
  bool ok = false;
  long megabytes = 0;
};

Peak Waited(pid_t pid) {
  int status = 0;
  rusage usage{};
  if (pid <= 0 || wait4(pid, &status, 0, &usage) != pid) return {};
  return {WIFEXITED(status) && WEXITSTATUS(status) == 0, usage.ru_maxrss / 1024};
}

Peak RunProgram(std::vector<std::string> args) { return Waited(tavo::test::SpawnQuiet(std::move(args))); }

template <class Work>
Peak RunForked(Work work) {
  const pid_t pid = fork();
  if (pid == 0) _exit(work() ? 0 : 1);
  return Waited(pid);
}

// A file of `bytes` bytes that differ from block to block, written in blocks.
bool WriteLargeFile(const fs::path& path, std::uintmax_t bytes) {
  std::ofstream out(path, std::ios::binary);
  std::vector<char> block(tavo::kFileBlockSize);
  for (std::uintmax_t done = 0, n = 0; done < bytes; done += block.size(), ++n) {
    for (std::size_t k = 0; k < block.size(); k += 4096) block[k] = static_cast<char>(n + k);
    out.write(block.data(), static_cast<std::streamsize>(std::min<std::uintmax_t>(block.size(), bytes - done)));
  }
  return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  const std::uintmax_t fileMb = argc > 1 ? std::stoul(argv[1]) : 300;
  const long limitMb = argc > 2 ? std::stol(argv[2]) : 100;
  const fs::path binDir = fs::read_symlink("/proc/self/exe").parent_path();
  const std::string cli = (binDir / "tavoground-cli").string();
  tavo::test::TempDir work;
  const fs::path home = work.path() / "home";
  const fs::path drive = work.path() / "drive";
  const fs::path dataDir = home / "AIR_CATA" / "BIG1" / "HUSK" / "data";
  fs::create_directories(dataDir);
  fs::create_directories(drive);
  const fs::path large = dataDir / "data.bak";
  if (!WriteLargeFile(large, fileMb << 20)) {
    std::fprintf(stderr, "cannot write %s\n", large.c_str());
    return 2;
  }

  struct Row {
    const char* what;
    Peak peak;
    fs::path copy;
  };
  std::vector<Row> rows;
  rows.push_back({"archive", RunProgram({cli, "--home", home.string(), "archive", "--aircraft", "BIG1", "--to",
                                         drive.string(), "--yes"}),
                  drive / "air_cata" / "BIG1" / "husk" / "data" / "data.bak"});
  // The restore reads the archive back into the aircraft, whose copy it replaces.
  rows.push_back({"restore", RunProgram({cli, "--home", home.string(), "restore", "--aircraft", "BIG1", "--from",
                                         drive.string(), "--yes"}),
                  large});
  const fs::path copied = work.path() / "copied.bak";
  rows.push_back({"file copy", RunForked([&] { return tavo::CopyFileAtomically(large, copied).ok(); }), copied});

  std::printf("peak resident memory copying a %ju MB file (limit %ld MB):\n", fileMb, limitMb);
  bool within = true;
  for (const Row& row : rows) {
    const bool whole = row.peak.ok && tavo::SameFileContents(rows[0].copy, row.copy);
    std::printf("  %-10s %5ld MB%s\n", row.what, row.peak.megabytes, whole ? "" : "  (the copy failed)");
    within = within && whole && row.peak.megabytes < limitMb;
  }
  return within ? 0 : 1;
}
