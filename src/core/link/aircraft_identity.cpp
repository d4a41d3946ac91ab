/*
 * Compares the aircraft number in the unit's cumulative log, in fetched records and in upload
 * files with the chosen aircraft, and asks the user through the session's dialogs when they
 * differ. Numbers go through AircraftFieldText or NamedAircraft before any comparison, so blanks
 * and case never make a difference. A download calls CheckUnitAircraft first, which fills the
 * shared AircraftCheck. CheckRecordAircraft later reads that check's chosen number, unit number
 * and accepted list. Each answer is written as a session note, and a refusal sets ResultCode to
 * kOtherAircraft.
 */
#include "core/link/aircraft_identity.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "core/link/frame.h"
#include "core/link/link_log_types.h"
#include "core/link/link_result.h"
#include "core/logs/common/log_file_read.h"
#include "core/logs/cumulative/cumulative_record.h"
#include "core/logs/flight/exceedance_record.h"
#include "core/logs/flight/fault_record.h"
#include "core/logs/flight/flight_log_file.h"
#include "core/logs/setup/setup_record.h"

namespace tavo {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kShownWidth = 8;

// Strips spaces only, not other whitespace; a text of nothing but spaces gives an empty string.
std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// Asks once and records the answer in both the session notes and `check`. Yes adds the number to
// `accepted`, so Accepted lets later records of it pass without asking. No marks the check
// declined and sets kOtherAircraft. The answer is returned.
bool AskToStore(LinkSession& link, AircraftCheck& check, std::string_view what, const std::string& logsOf) {
  const std::string question = "The " + std::string(what) + " in the unit are of aircraft " + logsOf +
                               ".\nThe aircraft chosen is " + check.chosen + ".\nStore them in " + check.chosen +
                               "?";
  const bool yes = link.dialogs().message(question, DialogButtons::OkCancel, DialogIcon::Exclamation,
                                          kOtherAircraftTitle) == DialogAnswer::Ok;
  link.addSessionNote("Logs of aircraft " + logsOf + " found in the unit while " + check.chosen +
                      " is chosen: the user answered " + (yes ? "OK, store them in " + check.chosen : "Cancel"));
  if (yes) {
    check.accepted.push_back(logsOf);
  } else {
    check.declined = true;
    link.state().ResultCode = linkresult::kOtherAircraft;
  }
  return yes;
}

// The chosen number itself always passes, as does any number already agreed to in this check.
bool Accepted(const AircraftCheck& check, const std::string& number) {
  return number == check.chosen ||
         std::find(check.accepted.begin(), check.accepted.end(), number) != check.accepted.end();
}

}  // namespace

std::string AircraftFieldText(std::string_view field) {
  // Example: the 12-byte field " n123ab\0\0\0\0\0" is cut to " n123ab\0", then at the NUL to "
  // n123ab", then trimmed and upper-cased to "N123AB".
  field = field.substr(0, std::min(field.size(), kShownWidth));
  // find returns npos when there is no NUL, and the min then keeps the whole text.
  field = field.substr(0, std::min(field.size(), field.find('\0')));
  std::string text = Trimmed(field);
  // The cast to unsigned char keeps toupper defined for bytes above 127.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::optional<std::string> NamedAircraft(std::string_view field) {
  std::string text = AircraftFieldText(field);
  if (text.empty() || text == kNewLogAircraftMarker) return std::nullopt;
  return text;
}

std::string ChosenAircraft(const ProgramState& program) { return AircraftFieldText(program.AircraftNumber); }

std::optional<std::string> RecordAircraftField(std::uint8_t type, std::span<const std::uint8_t> record) {
  switch (type) {
    case logtype::kExceedance:
      if (record.size() >= ExceedanceRecord::kSize) return ExceedanceRecord::decode(record).aircraftNumber;
      break;
    case logtype::kFault:
      if (record.size() >= FaultRecord::kSize) return FaultRecord::decode(record).aircraftNumber;
      break;
    case logtype::kCumulative:
      if (record.size() >= CumulativeRecord::kSize) return CumulativeRecord::decode(record).aircraftNumber;
      break;
    case logtype::kSetup:
      if (record.size() >= SetupRecord::kSize) return SetupRecord::decode(record).aircraftNumber;
      break;
    default:
      break;
  }
  return std::nullopt;
}

UnitAircraftRead ReadUnitAircraft(LinkSession& link) {
  LinkState& state = link.state();
  // The request fetches log 0 of the cumulative type. Capture is armed before the exchange so that
  // this download's bytes are kept for takeCapturedDownload.
  state.TypeCode = logtype::kCumulative;
  state.LogIndex = 0;
  link.captureNextDownload();
  UnitAircraftRead read;
  read.result = link.exchange(msg::kDownloadRequest, 3);
  // The bytes are taken before the result is checked, so the capture is collected even when the
  // exchange failed.
  const Bytes bytes = link.takeCapturedDownload();
  if (read.result != linkresult::kSuccess) return read;
  // A record too short to decode, or a blank or marker field, leaves `aircraft` empty while the
  // result is still success.
  if (const auto field = RecordAircraftField(logtype::kCumulative, bytes)) read.aircraft = NamedAircraft(*field);
  return read;
}

bool CheckUnitAircraft(LinkSession& link, AircraftCheck& check) {
  // `chosen` is filled before the read, so it is set in `check` even when the read fails.
  check.chosen = ChosenAircraft(link.program());
  const UnitAircraftRead read = ReadUnitAircraft(link);
  if (read.result != linkresult::kSuccess) return false;
  check.unit = read.aircraft;
  // With no aircraft chosen nothing can be stored, so there is nothing to compare.
  if (!check.unit || check.chosen.empty() || Accepted(check, *check.unit)) return true;
  return AskToStore(link, check, "logs", *check.unit);
}

bool CheckRecordAircraft(LinkSession& link, AircraftCheck& check, std::uint8_t type, const fs::path& raw,
                         std::int16_t n) {
  // Only exceedance and fault records are checked here. With no aircraft chosen there is nothing
  // to compare them with.
  if ((type != logtype::kExceedance && type != logtype::kFault) || check.chosen.empty()) return true;
  const LinkLogType* linkType = FindLinkLogType(type);
  // The records are compared with the unit's cumulative log; the user has already agreed to
  // that number (or it is the chosen one).
  const std::string reference = check.unit.value_or(check.chosen);
  LogFileImage file;
  // When the raw file cannot be read, the check passes and the download goes on.
  if (!ReadLogFileImage(raw, linkType->recordSize, n, file)) return true;
  std::set<std::string> asked;
  // Records are taken at LogRecordOffset for 1 to n; a file too short to reach a record's end ends
  // the scan.
  for (int i = 1; i <= n; ++i) {
    const std::uint64_t offset = LogRecordOffset(i, linkType->recordSize);
    if (file.bytes.size() < offset + linkType->recordSize) break;
    const auto field = RecordAircraftField(type, std::span(file.bytes).subspan(offset, linkType->recordSize));
    const auto number = field ? NamedAircraft(*field) : std::nullopt;
    // Skipped: records naming no aircraft, the reference, an accepted number, or a number already
    // asked about. Example: records N1, N2, N2 with reference N1 ask only once, for N2.
    if (!number || *number == reference || Accepted(check, *number) || !asked.insert(*number).second) continue;
    // The first refusal ends the scan, and AskToStore has already set kOtherAircraft.
    if (!AskToStore(link, check, std::string(linkType->name) + " logs", *number)) return false;
  }
  return true;
}

UploadAircraftCheck CheckUploadAircraft(LinkSession& link, std::uint8_t type, std::span<const std::uint8_t> file,
                                        std::string_view fileName) {
  // The unit's number is read afresh. A failed read returns its result and the upload does not go
  // on.
  const UnitAircraftRead read = ReadUnitAircraft(link);
  if (read.result != linkresult::kSuccess) return {read.result, false};
  const auto field = RecordAircraftField(type, file);
  const std::string fileText = field ? AircraftFieldText(*field) : std::string();
  // The marker is tested on the plain text, since NamedAircraft turns it into nothing.
  const bool marker = fileText == kNewLogAircraftMarker;
  const auto fileAircraft = field ? NamedAircraft(*field) : std::nullopt;
  // A difference needs both numbers. Example: unit N1 and file N2 ask, while a unit naming none
  // and file N2 send without asking.
  const bool differs = read.aircraft && fileAircraft && *read.aircraft != *fileAircraft;
  if (!marker && !differs) return {read.result, true};

  const std::string unitLine =
      read.aircraft ? "The log in the unit is of aircraft " + *read.aircraft + "." : "The log in the unit names no aircraft.";
  // Outside the marker case, `differs` was true, so fileAircraft holds a number here.
  const std::string fileLine = marker ? "The upload file " + std::string(fileName) +
                                            " is a new log: it names no aircraft (" + std::string(kNewLogAircraftMarker) + ")."
                                      : "The upload file " + std::string(fileName) + " is of aircraft " + *fileAircraft + ".";
  const std::string question = unitLine + "\n" + fileLine + "\nSend it to the unit?";
  const bool yes = link.dialogs().message(question, DialogButtons::OkCancel, DialogIcon::Exclamation,
                                          kOtherAircraftTitle) == DialogAnswer::Ok;
  link.addSessionNote("Upload of " + std::string(fileName) + (marker ? " (a new log)" : " of aircraft " + fileText) +
                      " to a unit whose log names " + read.aircraft.value_or("no aircraft") + ": the user answered " +
                      (yes ? "OK" : "Cancel"));
  return {read.result, yes};
}

}  // namespace tavo
