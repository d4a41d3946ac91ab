/*
 * Saves the encoded setup record as the current aircraft's upload file, after first setting
 * LogFileNumber to 1.
 */
#include "core/logs/setup/setup_upload.h"

#include "core/logs/common/upload_file.h"

namespace tavo {

FileWriteResult WriteSetupUpload(ProgramState& state, const SetupRecord& record) {
  state.LogFileNumber = 1;
  return WriteUploadFile(state, kSetupUploadFile, record.encode(), state.SetupLogPath);
}

}  // namespace tavo
