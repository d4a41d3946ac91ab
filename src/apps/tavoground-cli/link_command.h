#pragma once
// The course the download and upload commands share once their options are read: the
// aircraft made current as the aircraft selection does, the serial port opened, and one
// link session over it.

#include <functional>
#include <string>

#include "cli.h"
#include "core/link/link_session.h"

namespace tavo::cli {

// Makes `aircraft` the current aircraft (creating its directories when it is new), opens
// the serial port `device` and runs `use` on a link session over it, `link` being the
// session's link state. The exit code of `use`, or after a one-line message on stderr
// kExitFileError (the aircraft cannot be chosen) or kExitLinkFailure (the port does not open).
// The --aircraft option's check: a number the window's box can hold (8 characters). Cutting
// a longer one would let two aircraft share one directory, so it is refused.
CLI::Validator AircraftNumberCheck();

int RunLinkSession(Invocation& invocation, const std::string& aircraft, const std::string& device, LinkState link,
                   const std::function<int(LinkSession&)>& use);

}  // namespace tavo::cli
