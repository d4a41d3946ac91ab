#pragma once
// The drives the archive form offers: the mounted volumes, each by name and root directory,
// and the free space on them, all from QStorageInfo.

#include <filesystem>
#include <string>
#include <vector>

namespace tavo {

struct Drive {
  std::string name;  // the volume's label, or its device when it has none
  std::filesystem::path root;
};

// The mounted volumes that are ready, in the order the system lists them.
std::vector<Drive> MountedDrives();

// The root of the volume that holds `path`; empty when there is none.
std::filesystem::path DriveOf(const std::filesystem::path& path);

// Free bytes available on the volume that holds `path`, or -1 when they cannot be told.
double DiskFreeBytes(const std::filesystem::path& path);

}  // namespace tavo
