#pragma once
// The push after a download or at start-up: a detached "tavoground-cli fleet push", so that
// neither the download nor the program waits for the server or fails because of it. Its
// messages are appended to fleet-push.log in the program directory.

#include <filesystem>
#include <string>

namespace tavo {

inline constexpr std::string_view kFleetPushLogName = "fleet-push.log";

// Starts `cliProgram --home HOME fleet push --server ADDRESS --laptop LAPTOP` in its own
// session; returns at once. False when it could not be started.
bool StartBackgroundPush(const std::filesystem::path& cliProgram, const std::filesystem::path& home,
                         const std::string& serverAddress, const std::string& laptop);

}  // namespace tavo
