/*
 * Writes an upload file below the chosen aircraft directory and words the message shown when that
 * write fails.
 */
#include "core/logs/common/upload_file.h"

#include "core/shell/safe_path.h"

namespace tavo {

FileWriteResult WriteUploadFile(const ProgramState& state, std::string_view relative, const Bytes& bytes,
                                std::filesystem::path& recordedPath) {
  if (state.AircraftDir.empty()) return {std::filesystem::path(relative), "no aircraft is chosen"};
  const auto target = ResolveInside(state.AircraftDir, relative);
  // An empty result from ResolveInside stops here without writing, and the reason names the path
  // that was intended.
  if (!target) return {state.AircraftDir / relative, "the file name is not valid"};
  FileWriteResult result = WriteFileAtomically(*target, bytes);
  // recordedPath changes only on success, so after a failure it still holds the previous path.
  if (result) recordedPath = *target;
  return result;
}

std::string UploadWriteFailureMessage(const FileWriteResult& result, EditedLog edited) {
  return "The log could not be saved:\n" + result.message() + "\nThe previous upload file is unchanged" +
         (edited == EditedLog::InMemory ? "; the edited log is still in memory." : ".");
}

}  // namespace tavo
