/*
 * Writes and reads the small files that announce a simulated unit's device. AnnouncePort creates
 * the per-user directory, gives up unless it is a real directory owned by this user, and writes
 * "<pid>.port" holding the device path. AnnouncedPorts reads that directory back and keeps a file
 * only when its pid is still a running process and its device starts with "/dev/" and exists. Both
 * find the directory through AnnouncedPortsDirectory, so writer and reader agree on it.
 */
#include "core/unit/announced_ports.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>

#include "core/files/safe_file.h"

namespace tavo {

namespace fs = std::filesystem;

fs::path AnnouncedPortsDirectory() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // Only an absolute XDG_RUNTIME_DIR is used; an empty or relative one falls back to the temp
  // directory.
  if (runtime != nullptr && *runtime == '/') return fs::path(runtime) / "tavo-sim";
  // The uid keeps users apart in a shared temp directory, e.g. uid 1000 gives "tavo-sim-1000".
  return fs::temp_directory_path() / ("tavo-sim-" + std::to_string(getuid()));
}

fs::path AnnouncePort(const std::string& device) {
  const fs::path dir = AnnouncedPortsDirectory();
  std::error_code ec;
  // Errors are ignored here; the lstat check below decides whether the directory can be used.
  fs::create_directories(dir, ec);
  // Only this user's own directory is used: a shared /tmp may hold someone else's.
  struct stat info {};
  if (lstat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid()) return {};
  chmod(dir.c_str(), 0700);
  const fs::path file = dir / (std::to_string(getpid()) + ".port");
  if (!WriteFileAtomically(file, device + "\n", FileAccess::OwnerOnly)) return {};
  return file;
}

std::vector<std::string> AnnouncedPorts() {
  std::vector<std::string> devices;
  const fs::path dir = AnnouncedPortsDirectory();
  struct stat info {};
  if (lstat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid()) return devices;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (entry.path().extension() != ".port") continue;
    const std::string stem = entry.path().stem().string();
    char* end = nullptr;
    const long pid = std::strtol(stem.c_str(), &end, 10);
    // Skips stems that are not wholly a positive decimal number, e.g. "12a" or "0".
    if (end == stem.c_str() || *end != '\0' || pid <= 0) continue;
    // Signal 0 only probes; EPERM means the process exists under another owner, so it still counts
    // as running.
    if (kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) continue;  // the unit has ended
    std::ifstream in(entry.path());
    std::string device;
    std::getline(in, device);
    if (device.rfind("/dev/", 0) == 0 && fs::exists(device, ec)) devices.push_back(device);
  }
  std::sort(devices.begin(), devices.end());
  return devices;
}

}  // namespace tavo
