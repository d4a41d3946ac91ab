#pragma once
// Median wall time of repeated runs, and the time to write a byte count to disk plainly
// (open, write, close), the yardstick the file-producing runs are compared with.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tavo::bench {

template <class Run>
double Milliseconds(Run run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

inline double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

struct Comparison {
  double run = 0;    // median ms of the run measured
  double plain = 0;  // median ms of the plain write
};

// Runs `run`, then a plain write (open, write, close) of `bytes()` bytes into `plainFile`,
// alternately, so that both see the same load on a shared machine.
template <class Run, class Bytes>
Comparison CompareWithPlainWrite(int runs, Run run, Bytes bytes, const std::filesystem::path& plainFile) {
  run();  // warm up, and makes the files whose size is compared
  const std::string data(bytes(), 'x');
  std::vector<double> runTimes, plainTimes;
  for (int i = 0; i < runs; ++i) {
    runTimes.push_back(Milliseconds(run));
    plainTimes.push_back(Milliseconds([&] {
      std::ofstream out(plainFile, std::ios::binary | std::ios::trunc);
      out.write(data.data(), static_cast<std::streamsize>(data.size()));
    }));
  }
  return {Median(runTimes), Median(plainTimes)};
}

inline void PrintComparison(const char* what, std::uintmax_t bytes, const Comparison& c) {
  std::printf("%s: %llu bytes\n", what, static_cast<unsigned long long>(bytes));
  std::printf("  run          median %8.3f ms\n", c.run);
  std::printf("  plain write  median %8.3f ms (same bytes, one file)\n", c.plain);
  std::printf("  ratio        %8.2f\n", c.run / c.plain);
}

inline std::uintmax_t DirectoryBytes(const std::filesystem::path& dir) {
  std::uintmax_t total = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) total += entry.file_size();
  return total;
}

}  // namespace tavo::bench
