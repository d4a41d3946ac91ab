#pragma once
// The program-wide state that every subsystem reads: directories and file paths, the
// current aircraft and user, the flow flags and, per flight log type, the file in use,
// its log count and the current log number. It lives for the whole run and is never saved.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace tavo {

namespace fs = std::filesystem;

struct UserRecord {
  std::string userId = std::string(12, ' ');  // upper case, blank-padded to 12
  std::int16_t level = 0;                     // 0 empty, 1 Limited, 2 Full, 3 Sys Admin
  std::int16_t passwordCode = 1;              // ComputePasswordCode of the password; 1 when empty
};

using UserTableType = std::array<UserRecord, 10>;

// The log file chooser's directory and chosen file: the loaders read through it, and the
// print selection and the all-logs text run point it at a file before loading.
struct LogFileChoice {
  fs::path directory;
  std::string fileName;
  fs::path path() const { return directory / fileName; }
};

struct ProgramState {
  // Directories and fixed file paths, set at start-up.
  fs::path InstallDir;
  fs::path AircraftDbRoot;
  fs::path UserFilePath;
  fs::path DataDownloadPath;
  fs::path ExceedanceDownloadPath;
  fs::path FaultDownloadPath;
  fs::path TrendDownloadPath;
  fs::path SetupDownloadPath;
  fs::path CumulativeDownloadPath;

  // Current aircraft.
  std::string AircraftNumber = std::string(8, ' ');  // upper case, blank-padded to 8
  std::string AircraftName;                           // number cut before its first blank
  std::string EngineType = "PWC";                     // "PWC" or "TEC"
  fs::path AircraftDir;                               // empty until an aircraft is chosen

  // Users and login.
  UserTableType UserTable{};
  std::int16_t LoginLevel = 0;
  std::int16_t LoginAttempts = 0;
  std::string CurrentUserId;
  std::int16_t CurrentUserLevel = 0;

  // Flow flags.
  std::int16_t LogEditMode = 0;      // 0 display path, 1 modify path
  std::int16_t SelectedLogType = 0;  // 0 data .. 5 setup, 10 HECTM trend export
  std::int16_t CreateNewLog = 0;
  std::int16_t BatchOutputFlag = 0;  // loaders run for a batch report, open no form

  fs::path CumulativeLogPath;
  fs::path SetupLogPath;
  fs::path TextOutputPath;
  std::int16_t LogFileNumber = 0;

  // Flight log files in use, their counts and current log numbers.
  fs::path DataLogPath;
  std::int16_t DataLogCount = 0;
  std::int16_t DataLogNumber = 0;
  fs::path ExceedanceLogPath;
  std::int16_t ExceedanceLogCount = 0;
  std::int16_t ExceedanceLogNumber = 0;
  fs::path TrendLogPath;
  std::int16_t TrendLogCount = 0;
  std::int16_t TrendLogNumber = 0;
  fs::path FaultLogPath;
  std::int16_t FaultLogCount = 0;
  std::int16_t FaultLogNumber = 0;

  LogFileChoice Chooser;

  // Sets the directories and fixed paths for a program directory (start-up steps 6 and 7).
  void setProgramDirectory(const fs::path& programDir) {
    InstallDir = programDir;
    AircraftDbRoot = programDir / "AIR_CATA";
    UserFilePath = programDir / "GP.PSW";
    DataDownloadPath = programDir / "data.dn";
    ExceedanceDownloadPath = programDir / "xcd.dn";
    FaultDownloadPath = programDir / "fault.dn";
    TrendDownloadPath = programDir / "trend.dn";
    SetupDownloadPath = programDir / "setup.dn";
    CumulativeDownloadPath = programDir / "cum.dn";
  }
};

// Names of the user levels, as shown in the level list and by the command line.
inline const char* UserLevelName(int level) {
  switch (level) {
    case 1: return "Limited User";
    case 2: return "Full User";
    case 3: return "Sys Admin";
    default: return "";
  }
}

}  // namespace tavo
