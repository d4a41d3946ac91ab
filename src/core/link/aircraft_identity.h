#pragma once
// Whose logs: exceedance, fault, cumulative and setup logs carry the aircraft number in a
// 12-byte field. Before a download stores or erases anything, and before an upload sends
// anything, the number the unit's cumulative log names is compared with the aircraft
// chosen (or the upload file's); on a difference the user is asked, the safe answer being
// the default. The window asks with a message box, the command line answers from its
// --accept-other-aircraft option.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/link/link_session.h"

namespace tavo {

// Title of every question about another aircraft's logs; the command line recognises its
// questions by it.
inline constexpr std::string_view kOtherAircraftTitle = "Logs of another aircraft";

// The marker a log created on the ground carries in place of an aircraft number.
inline constexpr std::string_view kNewLogAircraftMarker = "XXXXXXXX";

// The aircraft number of a 12-byte field as compared: its first 8 characters up to any NUL,
// blanks trimmed, upper case.
std::string AircraftFieldText(std::string_view field);

// AircraftFieldText, or nothing when that is empty or the new-log marker: such a field says
// nothing about the aircraft.
std::optional<std::string> NamedAircraft(std::string_view field);

// The chosen aircraft's number as compared: trimmed, upper case.
std::string ChosenAircraft(const ProgramState& program);

// The 12-byte aircraft number field of a whole record of log type `type` ('1' exceedance,
// '2' fault, '4' cumulative, '5' setup); nothing for other types or too few bytes.
std::optional<std::string> RecordAircraftField(std::uint8_t type, std::span<const std::uint8_t> record);

// What a download learnt and was told about the aircraft of the unit's logs.
struct AircraftCheck {
  std::string chosen;                  // the aircraft chosen, as compared
  std::optional<std::string> unit;     // named by the unit's cumulative log
  std::vector<std::string> accepted;   // numbers the user agreed to store under `chosen`
  bool declined = false;               // the user refused to store another aircraft's logs
};

// Reads the unit's cumulative log with one download exchange (nothing is erased), kept in
// memory only. The link result, and the aircraft number it names.
struct UnitAircraftRead {
  std::int16_t result = 0;
  std::optional<std::string> aircraft;
};
UnitAircraftRead ReadUnitAircraft(LinkSession& link);

// Start of a download, right after the count query: reads the unit's cumulative log and,
// when it names another aircraft than the chosen one, asks whether to store its logs there.
// False when the session must end: the read failed (ResultCode says how) or the answer was
// No (ResultCode kOtherAircraft).
bool CheckUnitAircraft(LinkSession& link, AircraftCheck& check);

// After the logs of exceedance or fault type `type` were fetched into `raw` (count, then `n`
// records): a record naming an aircraft other than the unit's cumulative log (or, when
// that names none, the chosen one) is asked about once per number. False (ResultCode
// kOtherAircraft) when the answer was No. Other types pass.
bool CheckRecordAircraft(LinkSession& link, AircraftCheck& check, std::uint8_t type,
                         const std::filesystem::path& raw, std::int16_t n);

// Before an upload of `file` (the bytes of cum.up or setup.up, type '4' or '5'): reads the
// unit's cumulative log and asks when its number differs from the file's, or when the file
// holds the new-log marker. The link result of the read; `send` is true when the upload
// may go on.
struct UploadAircraftCheck {
  std::int16_t result = 0;
  bool send = false;
};
UploadAircraftCheck CheckUploadAircraft(LinkSession& link, std::uint8_t type, std::span<const std::uint8_t> file,
                                        std::string_view fileName);

}  // namespace tavo
