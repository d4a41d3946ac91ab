/*
 * Wraps QStorageInfo to list the mounted volumes and to find the root and free space of the volume
 * holding a path; each call queries the system afresh and keeps no state.
 */
#include "platform/drives.h"

#include <QStorageInfo>

namespace tavo {

std::vector<Drive> MountedDrives() {
  std::vector<Drive> drives;
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (!volume.isValid() || !volume.isReady()) continue;
    // Falls back to the device name when the volume has no label.
    const QString name = volume.name().isEmpty() ? QString::fromUtf8(volume.device()) : volume.name();
    drives.push_back({name.toStdString(), volume.rootPath().toStdString()});
  }
  return drives;
}

std::filesystem::path DriveOf(const std::filesystem::path& path) {
  const QStorageInfo volume(QString::fromStdString(path.string()));
  // When no volume can be found for the path, the result is an empty path.
  return volume.isValid() ? std::filesystem::path(volume.rootPath().toStdString()) : std::filesystem::path();
}

double DiskFreeBytes(const std::filesystem::path& path) {
  const QStorageInfo volume(QString::fromStdString(path.string()));
  if (!volume.isValid() || !volume.isReady()) return -1;
  const qint64 free = volume.bytesAvailable();
  // A negative bytesAvailable is reported as -1, the same as a volume that is not ready.
  return free < 0 ? -1 : static_cast<double>(free);
}

}  // namespace tavo
