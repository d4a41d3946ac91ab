#pragma once
// The course the download and upload commands share: the options they both take, and once
// these are read, the aircraft made current as the aircraft selection does, the serial port
// opened, and one link session over it at the chosen pace.

#include <functional>
#include <string>

#include "cli.h"
#include "core/link/link_session.h"

namespace tavo::cli {

struct LinkOptions {
  std::string device;
  std::string aircraft;
  bool fast = false;
  bool acceptOtherAircraft = false;
};

// Declares --port and --aircraft (`aircraftHelp` its description), then the command's own
// options through `declareOwn`, then --fast and --accept-other-aircraft (`acceptHelp` its
// description): the order the command's help lists them in.
void DeclareLinkOptions(CLI::App& command, LinkOptions& options, const std::string& aircraftHelp,
                        const std::function<void()>& declareOwn, const std::string& acceptHelp);

// Makes the aircraft of `options` the current aircraft (creating its directories when it is
// new), opens its serial port and runs `use` on a link session over it at its pace, `link`
// being the session's link state. A question about another aircraft's logs is shown on
// stderr and answered Yes only with --accept-other-aircraft. The exit code of `use`, or after a one-line message on
// stderr kExitFileError (the aircraft cannot be chosen) or kExitLinkFailure (the port does not
// open).
int RunLinkSession(Invocation& invocation, const LinkOptions& options, LinkState link,
                   const std::function<int(LinkSession&)>& use);

}  // namespace tavo::cli
