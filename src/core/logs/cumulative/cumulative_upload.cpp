/*
 * Writes the encoded record as the aircraft's cum.up.
 */
#include "core/logs/cumulative/cumulative_upload.h"

#include "core/logs/common/upload_file.h"

namespace tavo {

FileWriteResult WriteCumulativeUpload(ProgramState& state, const CumulativeRecord& record) {
  // LogFileNumber is set to 1 before the write, whatever its outcome.
  state.LogFileNumber = 1;
  return WriteUploadFile(state, kCumulativeUploadFile, record.encode(), state.CumulativeLogPath);
}

}  // namespace tavo
