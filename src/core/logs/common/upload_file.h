#pragma once
// Writing an edited log as the upload file of the current aircraft (HUSK\CUM\cum.up,
// HUSK\SETUP\setup.up). The file is written beside the old one and renamed over it, so a
// full disk or a crash never loses the previous upload file, and a failure is reported.

#include <filesystem>
#include <string>
#include <string_view>

#include "core/files/safe_file.h"
#include "core/logs/common/byte_io.h"
#include "core/shell/program_state.h"

namespace tavo {

// The upload files below the aircraft directory.
inline constexpr std::string_view kCumulativeUploadFile = "HUSK/CUM/cum.up";
inline constexpr std::string_view kSetupUploadFile = "HUSK/SETUP/setup.up";

// Writes `bytes` as `relative` below state.AircraftDir (names matched without regard to
// case). `recordedPath` gets the path on success.
FileWriteResult WriteUploadFile(const ProgramState& state, std::string_view relative, const Bytes& bytes,
                                std::filesystem::path& recordedPath);

// The message for a failed write: which file and why, that the previous file is unchanged
// and, where an edit form holds it, that the edited log is still in memory.
enum class EditedLog { InMemory, NotKept };
std::string UploadWriteFailureMessage(const FileWriteResult& result, EditedLog edited = EditedLog::InMemory);

}  // namespace tavo
