#pragma once
// What a view says when the flight log file it opened holds no log it can show.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tavo {

// Why a file whose count at offset 0 reads `storedCount` shows no log. `kind` names the log
// type in lower case ("data"); `maxLogs` is the most logs such a file holds, 0 for no limit.
std::string EmptyLogFileReason(std::string_view kind, std::int16_t storedCount, int maxLogs = 0);

// The same for the file at `path`, its count read afresh (a count reader may have stored a
// count it refuses as 0).
std::string EmptyLogFileReason(std::string_view kind, const std::filesystem::path& path, int maxLogs = 0);

}  // namespace tavo
