/*
 * Backs the --aircraft option. The validator accepts only a number that CutAircraftNumberText
 * leaves unchanged, and ChooseAircraft turns SelectAircraft's status into an exit code after
 * showing any refusal.
 */
#include "aircraft_choice.h"

#include "core/shell/aircraft_selection.h"

namespace tavo::cli {

CLI::Validator AircraftNumberCheck() {
  return CLI::Validator(
      [](const std::string& number) -> std::string {
        // For a CLI11 validator, an empty string means accepted; any other text becomes the usage
        // error.
        if (CutAircraftNumberText(number) == number) return {};
        return "the aircraft number \"" + number + "\" is longer than " + std::to_string(kAircraftNumberWidth) +
               " characters";
      },
      "");
}

int ChooseAircraft(Invocation& invocation, const std::string& number) {
  const AircraftSelectionResult result = SelectAircraft(invocation.state, number);
  if (result.status == AircraftSelectionStatus::Selected) return kExitOk;
  // Every status other than Selected is reported through its own message and ends as a file error.
  invocation.dialogs.message(result.message);
  return kExitFileError;
}

}  // namespace tavo::cli
