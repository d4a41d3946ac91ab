#pragma once
// The print selection's run: every log of every chosen type of the current aircraft,
// loaded from the aircraft's own files and printed one after the other, each flight log
// as a print job of its own, in the order data, exceedance, fault, trend, cumulative, setup.

#include <array>
#include <string_view>

#include "core/logs/common/report_sink.h"
#include "core/logs/current_logs.h"
#include "core/shell/dialogs.h"
#include "core/shell/program_state.h"

namespace tavo {

// Index k is log type k: 0 data, 1 exceedance, 2 fault, 3 trend, 4 cumulative, 5 setup.
using PrintChoice = std::array<bool, 6>;

// The gauge that follows the logs of the flight log type being printed.
inline constexpr std::string_view kPrintGauge = "ProgressBar1";

inline constexpr std::string_view kPrintJobCompleteMessage = "Print Job Complete";
inline constexpr std::string_view kPrintFileNotFoundMessage = "File was not found!";

// Ends with "Print Job Complete"; a missing or unreadable file, or a printer failure, ends
// the run at that point with "File was not found!" (what was printed stays printed). A
// flight log file that holds no logs is reported as such and the run goes on. Returns false
// when the run was ended early.
bool PrintLogs(ProgramState& state, Dialogs& dialogs, CurrentLogs& logs, ReportSink& printer,
               const PrintChoice& choice);

}  // namespace tavo
