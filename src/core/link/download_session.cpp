#include "core/link/download_session.h"

#include <fstream>
#include <string>

#include "core/history/history_import.h"
#include "core/link/file_replace.h"
#include "core/link/frame.h"
#include "core/link/link_log_types.h"
#include "core/link/link_result.h"
#include "core/logs/common/byte_io.h"
#include "core/shell/safe_path.h"

namespace tavo {
namespace {

namespace fs = std::filesystem;

std::int16_t Exchange(LinkSession& link, std::uint8_t code, std::int16_t length) {
  LinkState& state = link.state();
  state.RequestCode = code;
  state.RequestLength = length;
  return link.runLinkExchange();
}

// Puts the raw file of `type` into the aircraft directory, after copying the current copy
// to the backup. False when the copy's directory is missing or the copy fails.
bool CopyIntoAircraft(const ProgramState& program, const LinkLogType& type) {
  if (program.AircraftDir.empty()) return false;
  const auto copy = ResolveInside(program.AircraftDir, type.aircraftCopy);
  if (!copy) return false;
  std::error_code ec;
  if (fs::exists(*copy, ec)) ReplaceWithCopy(*copy, copy->parent_path() / type.backupName);
  if (!ReplaceWithCopy(program.*(type.rawPath), *copy)) return false;
  fs::remove(program.*(type.rawPath), ec);
  return true;
}

void ReportNotCopied(Dialogs& dialogs, const std::vector<fs::path>& notCopied) {
  std::string text = "ERR - Unable to copy the downloaded logs into the aircraft directory";
  for (const auto& path : notCopied) text += "\nKept in " + path.string();
  dialogs.message(text);
}

}  // namespace

void DownloadLogType(LinkSession& link, std::uint8_t typeCode, std::uint8_t count,
                     std::uint8_t wrap) {
  if (count == 0 && wrap == 0) return;
  LinkState& state = link.state();
  Dialogs& dialogs = link.dialogs();
  const LinkLogType* type = FindLinkLogType(typeCode);
  if (type == nullptr) {
    dialogs.message("invalid log type");
    return;
  }
  if (type->code == logtype::kData) dialogs.setProgress(type->gauge, 5);

  const std::int16_t n = wrap != 0 ? type->capacity : count;
  const std::int16_t gaugeTotal = !type->counted ? 0 : wrap != 0 ? type->wrappedGaugeTotal : count;
  state.LogIndex = 0;
  if (n == 0) return;

  const fs::path raw = link.program().*(type->rawPath);
  {
    std::ofstream create(raw, std::ios::binary | std::ios::app);
  }
  if (type->counted) {
    Bytes countBytes;
    ByteWriter(countBytes).i16(n);
    std::fstream file(raw, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(0);
    file.write(reinterpret_cast<const char*>(countBytes.data()),
               static_cast<std::streamsize>(countBytes.size()));
  }

  for (std::int16_t i = 0; i < n && state.ResultCode == linkresult::kSuccess; ++i) {
    state.TypeCode = typeCode;
    Exchange(link, msg::kDownloadRequest, 3);
    state.LogIndex = state.LogIndex == type->capacity - 1 ? 0 : state.LogIndex + 1;
    const double percent =
        gaugeTotal == 0 || state.LogIndex == 0 ? 100.0 : state.LogIndex * 100.0 / gaugeTotal;
    dialogs.setProgress(type->gauge, percent);
  }

  if (type->counted && state.ResultCode == linkresult::kSuccess && state.DoNotEraseFlag == 0) {
    state.TypeCode = typeCode;
    Exchange(link, msg::kEraseRequest, 3);
  }
}

DownloadOutcome DownloadLogs(LinkSession& link, std::uint8_t selection) {
  LinkState& state = link.state();
  Dialogs& dialogs = link.dialogs();
  const ProgramState& program = link.program();
  DownloadOutcome outcome;
  {
    BusyScope busy(dialogs);
    state.ResultCode = linkresult::kSuccess;
    state.TypeCode = logtype::kCounts;
    state.LogCounts.fill(0);
    if (Exchange(link, msg::kDownloadRequest, 3) == linkresult::kSuccess) {
      for (const auto& type : LinkLogTypes()) dialogs.setProgress(type.gauge, 0);

      for (std::size_t t = 0; t < LinkLogTypes().size(); ++t) {
        const LinkLogType& type = LinkLogTypes()[t];
        const bool taken = selection == kAllLogs ||
                           (state.ResultCode == linkresult::kSuccess && selection == type.code);
        if (!taken) continue;
        std::uint8_t count = 1;
        std::uint8_t wrap = 0;
        if (type.counted) {
          count = state.LogCounts[2 * t];
          wrap = state.LogCounts[2 * t + 1];
          if (count == 0) {
            dialogs.message("There are NO " + std::string(type.name) + " Logs\nto be Downloaded");
            continue;
          }
        }
        const fs::path raw = program.*(type.rawPath);
        std::error_code ec;
        fs::remove(raw, ec);
        DownloadLogType(link, type.code, count, wrap);
        if (state.ResultCode == linkresult::kSuccess && !CopyIntoAircraft(program, type))
          outcome.notCopied.push_back(raw);
        else if (state.ResultCode == linkresult::kSuccess)
          AddDownloadToHistory(program, dialogs, *ResolveInside(program.AircraftDir, type.aircraftCopy));
      }

      if (state.ResultCode == linkresult::kSuccess) {
        state.LogIndex = 0;
        Exchange(link, msg::kEndOfSession, 1);
      }
    }
    outcome.result = state.ResultCode;
  }
  if (!outcome.notCopied.empty()) ReportNotCopied(dialogs, outcome.notCopied);
  ShowLinkResult(dialogs, outcome.result);
  state.DoNotEraseFlag = 0;
  return outcome;
}

}  // namespace tavo
