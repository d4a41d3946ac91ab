/*
 * Carries out the archive form's three operations on an aircraft: it copies the aircraft's
 * database tree to a drive's "air_cata", copies an archived tree back, or writes the aircraft's
 * logs as text files on the drive. It also lists the aircraft a drive holds. RunArchiveOperation
 * checks the typed number, makes it the current aircraft in ProgramState, then hands over to
 * Archive, Restore or WriteTextFiles. Each of those makes its checks before copying, reports any
 * refusal through Dialogs and returns StayOpen. Trees left aside by an interrupted copy are put
 * back before any aircraft directory is looked up or replaced.
 */
#include "core/shell/archive_operation.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <system_error>

#include "core/files/safe_file.h"
#include "core/logs/flight/all_log_texts.h"
#include "core/shell/aircraft_selection.h"
#include "core/shell/aircraft_tree_copy.h"
#include "core/shell/safe_path.h"
#include "core/text/ascii_text.h"

namespace tavo {
namespace {

// Shown when the write test fails, before anything is created on the drive.
constexpr std::string_view kDiskNotReadyMessage = "disk drive not ready";
// Shown when a directory that the operation needs on the drive or in the database cannot be made.
constexpr std::string_view kDriveNotReadyOnCreateMessage = "Drive is not Ready!";

// The write test: a file created and deleted in the drive's root. Its name is unique, so no
// file of the user's is ever touched.
bool CanWriteTo(const fs::path& drive) {
  // mkstemp rewrites the trailing X's in place, so the pattern must be a writable buffer of this
  // string.
  std::string pattern = (drive / ".tavo-write-test-XXXXXX").string();
  // A negative descriptor means no file could be made: the drive is missing, read-only or full.
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return false;
  ::close(fd);
  // A test file that cannot be deleted also counts as not writable, so such a drive is refused.
  return ::unlink(pattern.c_str()) == 0;
}

// The drive's "air_cata", created when missing; nothing when it cannot be, or is a link.
std::optional<fs::path> CreateArchiveRoot(const fs::path& drive) {
  auto root = CreateDirectoriesInside(drive, kArchiveRootName);
  if (!root || !IsRealDirectory(*root)) return std::nullopt;
  return root;
}

// Called only for names IsAircraftDirectoryName rejected. When the unsafe-name check finds
// nothing, the length is given as the cause.
std::string UnusableNameMessage(std::string_view name) {
  if (std::string why = UnsafeAircraftNumberMessage(name); !why.empty()) return why;
  return "The Aircraft Number \"" + std::string(name) + "\" cannot be used:\nit has more than " +
         std::to_string(kAircraftNumberWidth) + " characters";
}

// The aircraft's directory in the drive's "air_cata": named like its directory in the
// database, whatever the letter case the number was typed in.
fs::path ArchiveDirectory(const fs::path& archiveRoot, const ProgramState& state) {
  // The name comes from the database directory, so "n123ab" typed for database directory "N123AB"
  // gives "N123AB".
  const std::string name = state.AircraftDir.filename().string();
  // An existing entry of any case is reused; without one, the plain joined path makes a new
  // archive in the database's spelling.
  return ResolveInside(archiveRoot, name).value_or(archiveRoot / name);
}

// Archive and text files work from the aircraft's directory in the database; says so when
// there is none.
bool InDatabase(const ProgramState& state, Dialogs& dialogs, const std::string& name) {
  if (IsRealDirectory(state.AircraftDir)) return true;
  dialogs.message("Aircraft " + name + " is not in the aircraft database", DialogButtons::Ok, DialogIcon::Critical);
  return false;
}

bool HasEnoughSpace(const ArchiveRequest& request, double needed) {
  // No free-space source counts as -1, which is below any need.
  const double free = request.freeBytes ? request.freeBytes(request.drive) : -1;
  // The comparison is >=, so exactly 700000 free bytes is enough for an archive.
  return free >= needed;  // a free space that cannot be told is not enough
}

// Asks whether an existing copy may be replaced. A destination that is not a plain
// directory (a link, a file) is never replaced.
ArchiveOutcome AskToReplace(Dialogs& dialogs, const fs::path& destination, std::string_view question,
                            std::string_view title, std::string_view failedHeading) {
  // Checked only once the destination is known to exist, so a link or file there stops the run
  // instead of being replaced.
  if (!IsRealDirectory(destination)) {
    dialogs.message(std::string(failedHeading) + "\n" + destination.string() +
                        " is not a directory; it is left as it is.",
                    DialogButtons::Ok, DialogIcon::Critical);
    return ArchiveOutcome::StayOpen;
  }
  // Completed here only lets the caller go on to the copy; Cancel becomes Declined, which closes
  // the form with nothing copied.
  return dialogs.message(question, DialogButtons::OkCancel, DialogIcon::Question, title) == DialogAnswer::Ok
             ? ArchiveOutcome::Completed
             : ArchiveOutcome::Declined;
}

ArchiveOutcome CopyTree(Dialogs& dialogs, const fs::path& source, const fs::path& destination, TreeSpelling spelling,
                        std::string_view completed, std::string_view failedHeading, std::string_view keptNote) {
  // Either the whole destination tree is replaced or it is left unchanged; `failure` holds the
  // reason text.
  const TreeCopyResult copied = ReplaceAircraftTree(source, destination, spelling);
  if (!copied.ok()) {
    // keptNote tells the user the destination is unchanged, since the copy replaces all or
    // nothing.
    dialogs.message(std::string(failedHeading) + "\n" + copied.failure + "\n" + std::string(keptNote),
                    DialogButtons::Ok, DialogIcon::Critical);
    return ArchiveOutcome::StayOpen;
  }
  dialogs.message(completed);
  return ArchiveOutcome::Completed;
}

ArchiveOutcome Archive(ProgramState& state, Dialogs& dialogs, const ArchiveRequest& request, const std::string& name) {
  // The order matters: first the write test, then space, then the database. A missing drive gets
  // the not-ready message rather than a space or database complaint.
  if (!CanWriteTo(request.drive)) {
    dialogs.message(kDiskNotReadyMessage);
    return ArchiveOutcome::StayOpen;
  }
  if (!HasEnoughSpace(request, kArchiveFreeBytes)) {
    dialogs.message("There is NOT sufficient Memory\nto archive files on the selected Drive", DialogButtons::Ok,
                    DialogIcon::Critical);
    return ArchiveOutcome::StayOpen;
  }
  // Checked before the archive root is made, so a refused run leaves no new directory on the
  // drive.
  if (!InDatabase(state, dialogs, name)) return ArchiveOutcome::StayOpen;
  const auto archiveRoot = CreateArchiveRoot(request.drive);
  if (!archiveRoot) {
    dialogs.message(kDriveNotReadyOnCreateMessage);
    return ArchiveOutcome::StayOpen;
  }
  // Recovery comes before the lookup, so a tree moved aside by a killed copy is back and seen by
  // EntryExists.
  RecoverInterruptedTreeCopies(*archiveRoot);
  const fs::path archive = ArchiveDirectory(*archiveRoot, state);
  constexpr std::string_view kFailed = "Archive FAILED:";
  // The replace question is asked only when an archive already exists; any answer but Completed
  // ends the run with that answer.
  if (EntryExists(archive))
    if (auto answer = AskToReplace(dialogs, archive, "Aircraft Archive Already Exists.\nReplace backup?",
                                   "Replace the archive of aircraft " + name + " in " + archive.string(), kFailed);
        answer != ArchiveOutcome::Completed)
      return answer;
  return CopyTree(dialogs, state.AircraftDir, archive, TreeSpelling::Archive, "Archive is complete", kFailed,
                  "The archive on the drive is as it was before.");
}

ArchiveOutcome Restore(ProgramState& state, Dialogs& dialogs, const ArchiveRequest& request, const std::string& name) {
  // A restore never creates "air_cata"; a missing or linked one is reported as no archive of the
  // aircraft.
  const auto archiveRoot = ResolveInside(request.drive, kArchiveRootName);
  std::optional<fs::path> archive;
  if (archiveRoot && IsRealDirectory(*archiveRoot)) {
    RecoverInterruptedTreeCopies(*archiveRoot);
    // The archive is looked up by the typed name, matched without regard to case.
    archive = ResolveInside(*archiveRoot, name);
  }
  if (!archive || !IsRealDirectory(*archive)) {
    dialogs.message("There is no archive of Aircraft " + name + " on this Drive", DialogButtons::Ok,
                    DialogIcon::Critical);
    return ArchiveOutcome::StayOpen;
  }
  std::error_code ec;
  // The creation error is not checked; the directory test after it decides.
  fs::create_directories(state.AircraftDbRoot, ec);
  if (!fs::is_directory(state.AircraftDbRoot, ec)) {
    dialogs.message(kDriveNotReadyOnCreateMessage);
    return ArchiveOutcome::StayOpen;
  }
  constexpr std::string_view kFailed = "Restore FAILED:";
  // AircraftDir was resolved by the caller, so an existing database copy of any case is the one
  // asked about and replaced.
  if (EntryExists(state.AircraftDir))
    if (auto answer = AskToReplace(dialogs, state.AircraftDir,
                                   "Aircraft Database Already Exists.\nReplace with backup data?",
                                   "Replace aircraft " + name + " with its archive from " + archive->string(), kFailed);
        answer != ArchiveOutcome::Completed)
      return answer;
  return CopyTree(dialogs, *archive, state.AircraftDir, TreeSpelling::Database, "Restore is complete", kFailed,
                  "The aircraft's logs in the database are as they were before.");
}

ArchiveOutcome WriteTextFiles(ProgramState& state, Dialogs& dialogs, CurrentLogs& logs, const ArchiveRequest& request,
                              const std::string& name) {
  if (!CanWriteTo(request.drive)) {
    dialogs.message(kDiskNotReadyMessage);
    return ArchiveOutcome::StayOpen;
  }
  if (!HasEnoughSpace(request, kTextFilesFreeBytes)) {
    dialogs.message("There is NOT sufficient Memory\nto create all ASCII files on the selected Drive",
                    DialogButtons::Ok, DialogIcon::Critical);
    return ArchiveOutcome::StayOpen;
  }
  if (!InDatabase(state, dialogs, name)) return ArchiveOutcome::StayOpen;
  const auto archiveRoot = CreateArchiveRoot(request.drive);
  // Creates the aircraft's directory under the archive root, reusing an existing entry's spelling
  // when there is one.
  const auto archive =
      archiveRoot ? CreateDirectoriesInside(*archiveRoot, ArchiveDirectory(*archiveRoot, state).filename().string())
                  : std::nullopt;
  if (!archive || !IsRealDirectory(*archive)) {
    dialogs.message(kDriveNotReadyOnCreateMessage);
    return ArchiveOutcome::StayOpen;
  }
  const auto written = WriteAllLogTexts(state, dialogs, state.AircraftDir, *archive,
                                        {logs.data, logs.exceedance, logs.fault, logs.trend, logs.cumulative, logs.setup});
  // One unwritten file fails the whole run, even when others were written.
  if (!written.unwritten.empty()) {
    std::string text = "ASCII generation FAILED:\nthese files could not be written:";
    for (const auto& file : written.unwritten) text += "\n" + file.string();
    dialogs.message(text, DialogButtons::Ok, DialogIcon::Critical);
    return ArchiveOutcome::StayOpen;
  }
  // No text file written: each log type has said why (not found, unreadable).
  if (!written) return ArchiveOutcome::StayOpen;
  dialogs.message("ASCII generation is complete");
  return ArchiveOutcome::Completed;
}

}  // namespace

// "N123" passes; " N123" fails as padded; a name longer than kAircraftNumberWidth fails; an empty
// name fails.
bool IsAircraftDirectoryName(std::string_view name) {
  return !name.empty() && name.size() <= kAircraftNumberWidth && TrimBlanks(name) == name &&
         IsSafePathComponent(name);
}

std::optional<std::vector<std::string>> ListArchivedAircraft(const fs::path& drive) {
  std::error_code ec;
  // An unreadable drive gives nothing, while a drive without "air_cata" gives an empty list.
  if (!fs::is_directory(drive, ec)) return std::nullopt;
  const auto archiveRoot = ResolveInside(drive, kArchiveRootName);
  if (!archiveRoot || !IsRealDirectory(*archiveRoot)) return std::vector<std::string>();
  RecoverInterruptedTreeCopies(*archiveRoot);
  std::vector<DirectoryEntryKind> entries;
  for (fs::directory_iterator it(*archiveRoot, ec), end; !ec && it != end; it.increment(ec))
    entries.push_back({it->path().filename().string(), IsRealDirectory(it->path())});
  if (ec) return std::nullopt;
  return ArchivedAircraftAmong(entries);
}

std::vector<std::string> ArchivedAircraftAmong(std::span<const DirectoryEntryKind> entries) {
  std::vector<std::string> aircraft;
  for (const DirectoryEntryKind& entry : entries)
    if (entry.realDirectory && IsAircraftDirectoryName(entry.name)) aircraft.push_back(entry.name);
  // LessIgnoringCase sorts "b12" and "B11" as "B11", "b12".
  std::sort(aircraft.begin(), aircraft.end(), LessIgnoringCase);
  return aircraft;
}

ArchiveOutcome RunArchiveOperation(ProgramState& state, Dialogs& dialogs, CurrentLogs& logs,
                                   const ArchiveRequest& request) {
  // The busy pointer goes off on every return below.
  BusyScope busy(dialogs);
  const std::string name(TrimBlanks(request.aircraft));
  if (name.empty()) {
    dialogs.message(kBlankAircraftNumberMessage);
    return ArchiveOutcome::StayOpen;
  }
  // The name becomes a directory in the database and on the drive: it may not leave either.
  if (!IsAircraftDirectoryName(name)) {
    dialogs.message(UnusableNameMessage(name), DialogButtons::Ok, DialogIcon::Exclamation);
    return ArchiveOutcome::StayOpen;
  }
  // The padded number becomes current before the operation, so even a failed run leaves this
  // aircraft current.
  state.AircraftNumber = PadAircraftNumber(name);
  // Whether the aircraft is in the database decides what follows: a restore cut short by a
  // crash first finishes (an aircraft moved aside comes back).
  RecoverInterruptedTreeCopies(state.AircraftDbRoot);
  // An aircraft new to the database gets its directory in upper case, as the selection makes it.
  const std::string directoryName(TrimBlanks(state.AircraftNumber));
  // A lambda, because a restore may put the archive's tree in place under a different letter case,
  // and AircraftDir must then be found again.
  const auto aircraftDir = [&] {
    return ResolveInside(state.AircraftDbRoot, directoryName).value_or(state.AircraftDbRoot / directoryName);
  };
  state.AircraftDir = aircraftDir();

  switch (request.operation) {
    case ArchiveOperation::Archive:
      return Archive(state, dialogs, request, name);
    case ArchiveOperation::Restore: {
      const auto outcome = Restore(state, dialogs, request, name);
      // Re-resolved after the restore so AircraftDir names the directory now on disk.
      state.AircraftDir = aircraftDir();
      return outcome;
    }
    case ArchiveOperation::TextFiles:
      return WriteTextFiles(state, dialogs, logs, request, name);
  }
  // Reached only for an operation value outside the enum.
  return ArchiveOutcome::StayOpen;
}

}  // namespace tavo
