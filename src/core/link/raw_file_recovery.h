#pragma once
// Raw download files left by a download that did not finish (a failed exchange, a failed
// write, a killed program). The unit may already have erased the logs in them, so such a
// file is never deleted or overwritten: it is moved beside the aircraft's copy under a name
// that says what it is, "<type>-YYYYMMDD-HHMM.recovered.<ext>", the time being the file's
// last change.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/files/safe_file.h"

namespace tavo {

// True when `fileName` is a recovered file of the raw file named `stem` + `extension`
// ("data", ".dn"), letter case aside.
bool IsRecoveredFileName(std::string_view stem, std::string_view extension, std::string_view fileName);

// True when `raw` holds any log byte: more than the count that starts a flight log file
// (`headerSize` 2), or anything at all for the cumulative and setup files (0).
bool RawFileHoldsLogs(const std::filesystem::path& raw, std::uintmax_t headerSize);

// Moves `raw` into `directory` under a recovered name not yet taken ("-2", "-3", ... are
// added before ".recovered" when needed). The result's path is the new name, or the file
// that could not be moved with the reason.
FileWriteResult RecoverRawFile(const std::filesystem::path& raw, const std::filesystem::path& directory);

}  // namespace tavo
