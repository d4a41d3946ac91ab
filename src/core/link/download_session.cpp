#include "core/link/download_session.h"

#include <optional>
#include <string>

#include "core/files/output_file.h"
#include "core/history/history_import.h"
#include "core/link/frame.h"
#include "core/link/link_log_types.h"
#include "core/link/link_result.h"
#include "core/link/raw_file_recovery.h"
#include "core/logs/common/byte_io.h"
#include "core/logs/flight/flight_log_file.h"
#include "core/shell/aircraft_selection.h"
#include "core/shell/safe_path.h"

namespace tavo {
namespace {

namespace fs = std::filesystem;

std::uintmax_t HeaderSize(const LinkLogType& type) { return type.counted ? kLogCountSize : 0; }

std::optional<fs::path> AircraftCopy(const ProgramState& program, const LinkLogType& type) {
  if (program.AircraftDir.empty()) return std::nullopt;
  return ResolveInside(program.AircraftDir, type.aircraftCopy);
}

// A file that could not be written ends the session as a failed download does.
void FileFailed(LinkSession& link, DownloadOutcome& outcome, FileWriteResult failure) {
  link.state().ResultCode = linkresult::kNoDownloadFile;
  outcome.failedWrites.push_back(std::move(failure));
}

// Clears the way for a new raw file of `type`: a file holding logs is moved beside the
// aircraft's copy (into the program directory when the aircraft has no directory for it),
// an empty one is removed. False, with the session stopped, when the name cannot be cleared.
bool ClearRawFile(LinkSession& link, const LinkLogType& type, DownloadOutcome& outcome) {
  const ProgramState& program = link.program();
  const fs::path raw = program.*(type.rawPath);
  if (IsSymbolicLink(raw)) {
    FileFailed(link, outcome, {raw, std::string(kSymbolicLinkRefusal)});
    return false;
  }
  std::error_code ec;
  if (!RawFileHoldsLogs(raw, HeaderSize(type))) {
    fs::remove(raw, ec);
    return true;
  }
  fs::path directory = program.InstallDir;
  if (const auto copy = AircraftCopy(program, type); copy && fs::is_directory(copy->parent_path(), ec))
    directory = copy->parent_path();
  const FileWriteResult moved = RecoverRawFile(raw, directory);
  if (!moved) {
    FileFailed(link, outcome, moved);
    return false;
  }
  outcome.recovered.push_back(moved.path);
  return true;
}

// A new raw file holding the count `n` (flight logs) and nothing else.
FileWriteResult CreateRawFile(const fs::path& raw, const LinkLogType& type, std::int16_t n) {
  OutputFile file;
  if (auto opened = file.open(raw, OutputFile::Mode::CreateNew); !opened) return opened;
  if (type.counted) {
    Bytes count;
    ByteWriter(count).i16(n);
    if (auto written = file.write(count); !written) return written;
  }
  return file.close();
}

// Puts the complete raw file of `type` on disk in the aircraft: the raw file is flushed,
// the current copy becomes the backup and the raw file the copy. The raw file goes only once
// the copy is in place. The copy and backup about to be replaced are in the history first.
FileWriteResult StoreInAircraft(LinkSession& link, const LinkLogType& type, std::int16_t n) {
  const ProgramState& program = link.program();
  const fs::path raw = program.*(type.rawPath);
  const std::uintmax_t expected = HeaderSize(type) + static_cast<std::uintmax_t>(n) * type.recordSize;
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(raw, ec);
  if (ec) return {raw, ec.message()};
  if (size != expected)
    return {raw, "holds " + std::to_string(size) + " bytes where " + std::to_string(n) + " log(s) take " +
                     std::to_string(expected) + "; the unit sent incomplete logs"};
  {
    OutputFile file;
    if (auto opened = file.open(raw, OutputFile::Mode::Append); !opened) return opened;
    if (auto synced = file.sync(); !synced) return synced;
    if (auto closed = file.close(); !closed) return closed;
    if (auto synced = SyncDirectory(raw.parent_path()); !synced) return synced;
  }
  if (!program.AircraftDir.empty()) MakeMissingLogDirectories(program.AircraftDir);
  const auto copy = AircraftCopy(program, type);
  if (!copy) return {fs::path(type.aircraftCopy), "no aircraft directory is chosen"};
  if (IsSymbolicLink(*copy)) return {*copy, std::string(kSymbolicLinkRefusal)};
  const fs::path backupPath = copy->parent_path() / type.backupName;
  // Both new files are on disk before either replaces its old version: a failure leaves the
  // copy and the backup as they were.
  PreparedFile newCopy;
  if (auto prepared = PrepareFileCopy(raw, *copy, newCopy); !prepared) return prepared;
  if (fs::exists(*copy, ec)) {
    PreparedFile backup;
    if (auto prepared = PrepareFileCopy(*copy, backupPath, backup); !prepared) return prepared;
    const fs::path replaced[] = {*copy, backupPath};
    if (KeepInHistory(program, link.dialogs(), replaced) == HistoryKeeping::Lost)
      return {HistoryStorePath(program), "the logs of the copy and backup it replaces are not in the log history"};
    if (auto committed = backup.commit(); !committed) return committed;
  }
  if (auto committed = newCopy.commit(); !committed) return committed;
  fs::remove(raw, ec);
  return {*copy, {}};
}

// A count above the type's capacity without the wrap flag cannot come from a sound unit:
// fetching that many logs would repeat some, store a count no view can read, and then erase
// them all. Nothing of the type is fetched or erased; the count answer as received is kept.
void RefuseImpossibleCount(LinkSession& link, const LinkLogType& type, std::uint8_t count, DownloadOutcome& outcome) {
  outcome.impossibleCounts.push_back(type.name);
  const auto& answer = link.state().LogCounts;
  const fs::path kept = link.program().InstallDir / kImpossibleCountsFileName;
  const FileWriteResult written = WriteFileAtomically(kept, std::span<const std::uint8_t>(answer));
  link.dialogs().message("ERR - The unit reports " + std::to_string(count) + " " + std::string(type.name) +
                         " logs but holds at most " + std::to_string(type.capacity) +
                         ": a unit fault.\nNo " + std::string(type.name) +
                         " logs were downloaded or erased.\n" +
                         (written ? "The unit's count answer is kept in\n" + kept.string()
                                  : "The unit's count answer could not be kept:\n" + written.message()));
}

// A stop came while `type` was being received: the unit was not asked to erase it and holds
// every log of it, so what arrived is of no use.
void RemoveStoppedRawFile(const ProgramState& program, const LinkLogType& type) {
  std::error_code ignored;
  fs::remove(program.*(type.rawPath), ignored);
}

}  // namespace

void DownloadLogType(LinkSession& link, std::uint8_t typeCode, std::uint8_t count, std::uint8_t wrap,
                     DownloadOutcome& outcome) {
  if (count == 0 && wrap == 0) return;
  LinkState& state = link.state();
  Dialogs& dialogs = link.dialogs();
  const LinkLogType* type = FindLinkLogType(typeCode);
  if (type == nullptr) {
    dialogs.message("invalid log type");
    return;
  }
  if (type->code == logtype::kData) dialogs.setProgress(type->gauge, 5);

  if (type->counted && wrap == 0 && count > type->capacity) {
    RefuseImpossibleCount(link, *type, count, outcome);
    return;
  }
  const std::int16_t n = wrap != 0 ? type->capacity : count;
  const std::int16_t gaugeTotal = !type->counted ? 0 : wrap != 0 ? type->wrappedGaugeTotal : count;
  state.LogIndex = 0;
  if (n == 0) return;
  TypeOutcome& account = outcome.types.emplace_back(TypeOutcome{typeCode, TypeOutcome::Stage::Fetching, n});

  const fs::path raw = link.program().*(type->rawPath);
  if (auto created = CreateRawFile(raw, *type, n); !created) {
    FileFailed(link, outcome, std::move(created));
    return;
  }

  for (std::int16_t i = 0; i < n && state.ResultCode == linkresult::kSuccess; ++i) {
    state.TypeCode = typeCode;
    const bool received = link.exchange(msg::kDownloadRequest, 3) == linkresult::kSuccess;
    if (!link.downloadWriteFailure()) outcome.failedWrites.push_back(link.downloadWriteFailure());
    state.LogIndex = state.LogIndex == type->capacity - 1 ? 0 : state.LogIndex + 1;
    // The gauge counts only logs received whole.
    if (!received) break;
    ++account.received;
    const double percent =
        gaugeTotal == 0 || state.LogIndex == 0 ? 100.0 : state.LogIndex * 100.0 / gaugeTotal;
    dialogs.setProgress(type->gauge, percent);
  }
  if (state.ResultCode != linkresult::kSuccess) return;
  // Logs of an aircraft the user would not store stay in the unit only.
  if (!CheckRecordAircraft(link, outcome.aircraft, typeCode, raw, n)) {
    std::error_code ignored;
    fs::remove(raw, ignored);
    return;
  }

  auto stored = StoreInAircraft(link, *type, n);
  if (!stored) {
    FileFailed(link, outcome, std::move(stored));
    return;
  }
  account.stage = TypeOutcome::Stage::Stored;
  // The logs are in the history (or noted for it) before the unit forgets them.
  if (KeepInHistory(link.program(), dialogs, std::span(&stored.path, 1)) == HistoryKeeping::Lost) {
    state.ResultCode = linkresult::kNoDownloadFile;
    outcome.notInHistory.push_back(type->name);
    return;
  }

  if (type->counted && state.DoNotEraseFlag == 0) {
    state.TypeCode = typeCode;
    const std::int16_t erased = link.exchange(msg::kEraseRequest, 3);
    // After a stop the request was not sent: the unit keeps the logs.
    if (erased != linkresult::kStopped)
      account.erase = erased == linkresult::kSuccess ? TypeOutcome::Erase::Erased : TypeOutcome::Erase::Failed;
  }
}

DownloadOutcome DownloadLogs(LinkSession& link, std::uint8_t selection) {
  LinkState& state = link.state();
  Dialogs& dialogs = link.dialogs();
  DownloadOutcome outcome;
  {
    BusyScope busy(dialogs);
    RetryPendingHistoryImports(link.program());
    state.ResultCode = linkresult::kSuccess;
    state.TypeCode = logtype::kCounts;
    state.LogCounts.fill(0);
    // Nothing is fetched for the chosen aircraft before the unit's logs are known to be its own.
    if (link.exchange(msg::kDownloadRequest, 3) == linkresult::kSuccess && CheckUnitAircraft(link, outcome.aircraft)) {
      for (const auto& type : LinkLogTypes()) dialogs.setProgress(type.gauge, 0);

      for (std::size_t t = 0; t < LinkLogTypes().size(); ++t) {
        const LinkLogType& type = LinkLogTypes()[t];
        const bool taken = selection == kAllLogs ||
                           (state.ResultCode == linkresult::kSuccess && selection == type.code);
        if (!taken) continue;
        // After a stop or failure nothing more is fetched, nor said about the types left, and a
        // later type's raw file is left as it is: the account lists them.
        if (state.ResultCode != linkresult::kSuccess || link.stopRequested()) {
          outcome.types.push_back({type.code});
          continue;
        }
        std::uint8_t count = 1;
        std::uint8_t wrap = 0;
        if (type.counted) {
          count = state.LogCounts[2 * t];
          wrap = state.LogCounts[2 * t + 1];
          if (count == 0) {
            // A raw file a killed download left goes beside the aircraft's copy all the same.
            ClearRawFile(link, type, outcome);
            dialogs.message("There are NO " + std::string(type.name) + " Logs\nto be Downloaded");
            continue;
          }
        }
        if (!ClearRawFile(link, type, outcome)) continue;
        DownloadLogType(link, type.code, count, wrap, outcome);
        if (state.ResultCode == linkresult::kStopped) {
          RemoveStoppedRawFile(link.program(), type);
        } else if (state.ResultCode != linkresult::kSuccess) {
          // What arrived of a type that failed goes beside the aircraft's copy at once.
          const std::int16_t failed = state.ResultCode;
          ClearRawFile(link, type, outcome);
          state.ResultCode = failed;
        }
      }

      if (state.ResultCode == linkresult::kSuccess) {
        state.LogIndex = 0;
        link.exchange(msg::kEndOfSession, 1);
      }
    }
    outcome.result = state.ResultCode;
  }
  dialogs.message(DownloadAccount(outcome, link.portName(), link.takeTraceFailureMessage()));
  state.DoNotEraseFlag = 0;
  return outcome;
}

}  // namespace tavo
