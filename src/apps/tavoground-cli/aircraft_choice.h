#pragma once
// The --aircraft option of the commands that make an aircraft current as the aircraft
// selection does (download, upload, new-log): its check, and the choice itself.

#include <string>

#include "cli.h"

namespace tavo::cli {

// The --aircraft option's check: a number the window's box can hold (8 characters). Cutting
// a longer one would let two aircraft share one directory, so it is refused.
CLI::Validator AircraftNumberCheck();

// Makes `number` the current aircraft, creating its directories when it is new: kExitOk, or
// kExitFileError after the refusal's message.
int ChooseAircraft(Invocation& invocation, const std::string& number);

}  // namespace tavo::cli
