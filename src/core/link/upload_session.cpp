/*
 * Runs one upload of a cumulative or setup log. It finds the aircraft's upload file, asks the user
 * to confirm, copies the file into the program directory and checks the copy's aircraft. It then
 * sends the upload request and, only if that succeeds, the end of session. Every path ends in a
 * message, and the outcome tells whether anything was sent.
 */
#include "core/link/upload_session.h"

#include <filesystem>
#include <optional>

#include "core/files/safe_file.h"
#include "core/link/aircraft_identity.h"
#include "core/link/frame.h"
#include "core/link/link_result.h"
#include "core/logs/common/log_file_read.h"
#include "core/logs/common/upload_file.h"
#include "core/logs/cumulative/cumulative_record.h"
#include "core/logs/setup/setup_record.h"
#include "core/shell/safe_path.h"

namespace tavo {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kNoFileMessage = "WARNING:  There is no file to upload";
constexpr std::string_view kWarning = "WARNING:\nAbout to Upload \na log to the TAVO.\n\nProceed?";
constexpr std::string_view kOtherAircraftRefusal = "Nothing was sent: the TAVO keeps its log.";

// The upload file in the aircraft directory, when it exists and holds at least 2 bytes.
std::optional<fs::path> UploadSource(const ProgramState& program, bool cumulative) {
  if (program.AircraftDir.empty()) return std::nullopt;
  const auto source =
      ResolveInside(program.AircraftDir, cumulative ? kCumulativeUploadFile : kSetupUploadFile);
  std::error_code ec;
  // A file under 2 bytes, or an error from either call, counts as no file.
  if (!source || !fs::is_regular_file(*source, ec) || fs::file_size(*source, ec) < 2 || ec)
    return std::nullopt;
  return source;
}

// Every upload exchange is of the log's first (only) index.
std::int16_t Exchange(LinkSession& link, std::uint8_t code, std::int16_t length) {
  // LogIndex outlasts an exchange in the link state, so it is reset before each one.
  link.state().LogIndex = 0;
  return link.exchange(code, length);
}

}  // namespace

UploadOutcome UploadLog(LinkSession& link) {
  LinkState& state = link.state();
  Dialogs& dialogs = link.dialogs();
  const ProgramState& program = link.program();
  const bool cumulative = state.TypeCode == logtype::kCumulative;

  std::optional<fs::path> source;
  {
    BusyScope busy(dialogs);
    source = UploadSource(program, cumulative);
  }
  if (!source) {
    dialogs.message(kNoFileMessage);
    return {UploadStatus::Refused, 0};
  }
  const std::string fileName = source->filename().string();
  const std::string title = "Upload " + fileName + " of aircraft " + ChosenAircraft(program) + " to the TAVO";
  if (dialogs.message(kWarning, DialogButtons::OkCancel, DialogIcon::Exclamation, title) != DialogAnswer::Ok)
    return {UploadStatus::Cancelled, 0};

  // The status stays Ran even when the copy fails; the result then carries kNoUploadFile.
  UploadOutcome outcome{UploadStatus::Ran, 0};
  FileWriteResult copied;
  {
    BusyScope busy(dialogs);
    const fs::path copy =
        program.InstallDir / (cumulative ? kCumulativeUploadCopy : kSetupUploadCopy);
    const std::uint8_t type = cumulative ? logtype::kCumulative : logtype::kSetup;
    state.ResultCode = linkresult::kSuccess;
    // A copy that fails must not let an older copy go out in its place.
    if (copied = CopyFileAtomically(*source, copy); !copied) {
      state.ResultCode = linkresult::kNoUploadFile;
    } else {
      Bytes sent;
      // The aircraft is read from the copy, that is from the bytes that will be sent, one record
      // long.
      ReadFileRange(copy, 0, cumulative ? CumulativeRecord::kSize : SetupRecord::kSize, sent);
      const UploadAircraftCheck check = CheckUploadAircraft(link, type, sent, fileName);
      // Set after the check, so the upload exchanges carry the upload's own type whatever the
      // check left in TypeCode; any type other than cumulative is sent as setup.
      state.TypeCode = type;
      // A successful check without leave to send stops here; the upload request (length 3) follows
      // only a successful check, and the end of session (length 1) only a successful upload.
      if (check.result == linkresult::kSuccess && !check.send) outcome.status = UploadStatus::OtherAircraft;
      else if (check.result == linkresult::kSuccess && Exchange(link, msg::kUploadRequest, 3) == linkresult::kSuccess)
        Exchange(link, msg::kEndOfSession, 1);
    }
    outcome.result = state.ResultCode;
  }
  // The copy failure is shown first; ShowLinkResult below then reports its kNoUploadFile result as
  // well.
  if (!copied) dialogs.message("ERR - The log to upload could not be copied:\n" + copied.message());
  link.reportTraceFailure();
  if (outcome.status == UploadStatus::OtherAircraft) dialogs.message(kOtherAircraftRefusal);
  else ShowLinkResult(dialogs, outcome.result, link.portName());
  return outcome;
}

}  // namespace tavo
