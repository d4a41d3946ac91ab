#include "core/link/upload_session.h"

#include <filesystem>
#include <optional>

#include "core/files/safe_file.h"
#include "core/link/frame.h"
#include "core/link/link_result.h"
#include "core/shell/safe_path.h"

namespace tavo {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kNoFileMessage = "WARNING:  There is no file to upload";
constexpr std::string_view kWarning = "WARNING:\nAbout to Upload \na log to the TAVO.\n\nProceed?";

// The upload file in the aircraft directory, when it exists and holds at least 2 bytes.
std::optional<fs::path> UploadSource(const ProgramState& program, bool cumulative) {
  if (program.AircraftDir.empty()) return std::nullopt;
  const auto source =
      ResolveInside(program.AircraftDir, cumulative ? "HUSK/CUM/cum.up" : "HUSK/SETUP/setup.up");
  std::error_code ec;
  if (!source || !fs::is_regular_file(*source, ec) || fs::file_size(*source, ec) < 2 || ec)
    return std::nullopt;
  return source;
}

std::int16_t Exchange(LinkSession& link, std::uint8_t code, std::int16_t length) {
  LinkState& state = link.state();
  state.RequestCode = code;
  state.RequestLength = length;
  state.LogIndex = 0;
  return link.runLinkExchange();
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
  if (dialogs.message(kWarning, DialogButtons::OkCancel, DialogIcon::Exclamation) !=
      DialogAnswer::Ok)
    return {UploadStatus::Cancelled, 0};

  UploadOutcome outcome{UploadStatus::Ran, 0};
  FileWriteResult copied;
  {
    BusyScope busy(dialogs);
    const fs::path copy =
        program.InstallDir / (cumulative ? kCumulativeUploadCopy : kSetupUploadCopy);
    state.ResultCode = linkresult::kSuccess;
    // A copy that fails must not let an older copy go out in its place.
    if (copied = CopyFileAtomically(*source, copy); !copied) {
      state.ResultCode = linkresult::kNoUploadFile;
    } else if (Exchange(link, msg::kUploadRequest, 3) == linkresult::kSuccess) {
      Exchange(link, msg::kEndOfSession, 1);
    }
    outcome.result = state.ResultCode;
  }
  if (!copied) dialogs.message("ERR - The log to upload could not be copied:\n" + copied.message());
  link.reportTraceFailure();
  ShowLinkResult(dialogs, outcome.result, link.portName());
  return outcome;
}

}  // namespace tavo
