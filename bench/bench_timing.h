#pragma once
// Median wall time of repeated runs, and the time to write the same bytes to disk plainly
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
  double run = 0;             // median ms of the run measured
  double plainOneFile = 0;    // median ms of a plain write of all its bytes into one file
  double plainSameFiles = 0;  // median ms of a plain write of files of the same sizes, made afresh
  std::uintmax_t bytes = 0;
};

// Runs `run`, then the two plain writes (open, write, close) of the bytes it wrote, alternately,
// so that all see the same load on a shared machine. `fileSizes()` lists the sizes of the files
// the run writes; the plain files go to `plainDir`.
template <class Run, class FileSizes>
Comparison CompareWithPlainWrite(int runs, Run run, FileSizes fileSizes, const std::filesystem::path& plainDir) {
  run();  // warm up, and makes the files whose sizes are compared
  const std::vector<std::uintmax_t> sizes = fileSizes();
  Comparison c;
  for (auto size : sizes) c.bytes += size;
  const std::string data(c.bytes, 'x');
  std::filesystem::create_directories(plainDir);
  std::vector<double> runTimes, oneFileTimes, sameFilesTimes;
  for (int i = 0; i < runs; ++i) {
    runTimes.push_back(Milliseconds(run));
    oneFileTimes.push_back(Milliseconds([&] {
      std::ofstream out(plainDir / "plain.txt", std::ios::binary | std::ios::trunc);
      out.write(data.data(), static_cast<std::streamsize>(data.size()));
    }));
    sameFilesTimes.push_back(Milliseconds([&] {
      for (std::size_t f = 0; f < sizes.size(); ++f) {
        const auto path = plainDir / ("plain-" + std::to_string(f) + ".txt");
        std::filesystem::remove(path);
        std::ofstream out(path, std::ios::binary);
        out.write(data.data(), static_cast<std::streamsize>(sizes[f]));
      }
    }));
  }
  c.run = Median(runTimes);
  c.plainOneFile = Median(oneFileTimes);
  c.plainSameFiles = Median(sameFilesTimes);
  return c;
}

inline void PrintComparison(const char* what, const Comparison& c) {
  std::printf("%s: %llu bytes\n", what, static_cast<unsigned long long>(c.bytes));
  std::printf("  run                       median %8.3f ms\n", c.run);
  std::printf("  plain write, one file     median %8.3f ms   ratio %6.2f\n", c.plainOneFile, c.run / c.plainOneFile);
  std::printf("  plain write, same files   median %8.3f ms   ratio %6.2f\n", c.plainSameFiles,
              c.run / c.plainSameFiles);
}

inline std::vector<std::uintmax_t> FileSizes(const std::filesystem::path& dir) {
  std::vector<std::uintmax_t> sizes;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) sizes.push_back(entry.file_size());
  return sizes;
}

}  // namespace tavo::bench
