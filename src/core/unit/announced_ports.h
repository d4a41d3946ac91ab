#pragma once
// How a running simulated unit makes its device known to the ground program's port list: it
// leaves a small file naming its pseudo-terminal in the user's runtime directory while it runs
// ($XDG_RUNTIME_DIR/tavo-sim/<pid>.port, or /tmp/tavo-sim-<uid>/ when there is no runtime
// directory). Files of units that have ended are passed over.

#include <filesystem>
#include <string>
#include <vector>

namespace tavo {

std::filesystem::path AnnouncedPortsDirectory();

// Writes this process's announcement of `device`; returns the file to remove at the end, or an
// empty path when it could not be written (the unit serves all the same).
std::filesystem::path AnnouncePort(const std::string& device);

// Devices announced by simulated units that still run and whose device still exists.
std::vector<std::string> AnnouncedPorts();

}  // namespace tavo
