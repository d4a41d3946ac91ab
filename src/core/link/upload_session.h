#pragma once
// The upload session: after a warning, the aircraft's edited cumulative or setup log
// ("cum.up" / "setup.up") is copied into the program directory and sent to the unit, then
// the session is ended. Before the first upload frame the unit's cumulative log is read and
// its aircraft compared with the upload file's. The type comes from the link state's
// TypeCode ('4' cumulative; anything else counts as setup).

#include <cstdint>

#include "core/link/link_session.h"

namespace tavo {

enum class UploadStatus {
  Refused,    // no upload file, or one shorter than 2 bytes; nothing sent
  Cancelled,  // the user declined the warning; nothing sent
  OtherAircraft,  // the user would not send a log of another aircraft; the unit keeps its log
  Ran,        // the upload ran; `result` holds its link result
};

struct UploadOutcome {
  UploadStatus status = UploadStatus::Refused;
  std::int16_t result = 0;
};

UploadOutcome UploadLog(LinkSession& link);

}  // namespace tavo
