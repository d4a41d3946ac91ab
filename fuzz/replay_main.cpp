// Runs a fuzz target without libFuzzer: every file of the seed corpus given, then a bounded
// number of deterministic mutations of each (bytes changed, bits flipped, pieces cut out,
// repeated or inserted, the end cut off), so that a plain build puts the parsers through
// their seeds and near misses on every test run.
//   fuzz_<target> [--mutations N] DIR_OR_FILE...

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::size_t Below(std::mt19937& random, std::size_t n) {
  return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
}

// One to four edits of the kinds a fuzzer makes first.
Bytes Mutate(Bytes bytes, std::mt19937& random) {
  static constexpr std::uint8_t kInteresting[] = {0x00, 0x01, 0x7F, 0x80, 0xFF, 0xAA, 0x20, '0', '7'};
  const int edits = 1 + static_cast<int>(Below(random, 4));
  for (int e = 0; e < edits; ++e) {
    const std::size_t at = Below(random, bytes.size());
    const auto it = bytes.begin() + static_cast<std::ptrdiff_t>(at);
    switch (Below(random, 7)) {
      case 0:
        if (!bytes.empty()) bytes[at] = static_cast<std::uint8_t>(random());
        break;
      case 1:
        if (!bytes.empty()) bytes[at] ^= static_cast<std::uint8_t>(1u << Below(random, 8));
        break;
      case 2:
        if (!bytes.empty()) bytes[at] = kInteresting[Below(random, std::size(kInteresting))];
        break;
      case 3:
        bytes.erase(it, it + static_cast<std::ptrdiff_t>(std::min(bytes.size() - at, 1 + Below(random, 16))));
        break;
      case 4:
        bytes.insert(it, 1 + Below(random, 8), static_cast<std::uint8_t>(random()));
        break;
      case 5: {
        const Bytes piece(it, it + static_cast<std::ptrdiff_t>(std::min(bytes.size() - at, 1 + Below(random, 32))));
        bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(Below(random, bytes.size() + 1)), piece.begin(),
                     piece.end());
        break;
      }
      default:
        bytes.resize(at);
        break;
    }
  }
  return bytes;
}

void Run(const Bytes& bytes) { LLVMFuzzerTestOneInput(bytes.data(), bytes.size()); }

}  // namespace

int main(int argc, char** argv) {
  long mutations = 0;
  std::vector<fs::path> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--mutations" && i + 1 < argc) {
      mutations = std::strtol(argv[++i], nullptr, 10);
    } else if (fs::is_directory(arg)) {
      for (const auto& entry : fs::directory_iterator(arg))
        if (entry.is_regular_file()) files.push_back(entry.path());
    } else if (fs::is_regular_file(arg)) {
      files.push_back(arg);
    } else {
      std::fprintf(stderr, "no such seed file or directory: %s\n", arg.c_str());
      return 2;
    }
  }
  if (files.empty()) {
    std::fprintf(stderr, "usage: %s [--mutations N] DIR_OR_FILE...\n", argv[0]);
    return 2;
  }
  std::sort(files.begin(), files.end());

  std::mt19937 random(20240611);
  long runs = 0;
  for (const auto& file : files) {
    const Bytes seed = ReadFile(file);
    Run(seed);
    ++runs;
    for (long m = 0; m < mutations; ++m, ++runs) Run(Mutate(seed, random));
  }
  std::printf("%ld inputs from %zu seeds ran\n", runs, files.size());
  return 0;
}
