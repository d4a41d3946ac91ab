/*
 * Builds the text that closes a download, in this order: the result text, one line per type taken
 * on, failed writes, recovered raw files and any trace failure.
 */
#include "core/link/download_account.h"

#include "core/link/download_session.h"
#include "core/link/link_log_types.h"
#include "core/link/link_result.h"

namespace tavo {

// An unknown code gives an empty line. Counted types read "Logs" and report numbers and erasing,
// while uncounted types read "Log". Example: a counted type stopped after 2 of 5 reads "… Logs: 2
// of 5 received, not stored, kept in the …".
std::string TypeOutcomeLine(const TypeOutcome& outcome) {
  const LinkLogType* type = FindLinkLogType(outcome.code);
  if (type == nullptr) return {};
  std::string line = std::string(type->name) + (type->counted ? " Logs: " : " Log: ");
  switch (outcome.stage) {
    case TypeOutcome::Stage::NotFetched:
      return line + "not downloaded";
    case TypeOutcome::Stage::Fetching:
      if (type->counted)
        line += std::to_string(outcome.received) + " of " + std::to_string(outcome.asked) + " received, ";
      return line + "not stored, kept in the TAVO";
    case TypeOutcome::Stage::Stored:
      break;
  }
  if (!type->counted) return line + "stored in the aircraft";
  line += std::to_string(outcome.received) + " stored in the aircraft";
  switch (outcome.erase) {
    case TypeOutcome::Erase::NotAsked: return line + ", kept in the TAVO";
    case TypeOutcome::Erase::Erased: return line + ", erased in the TAVO";
    // The erase exchange returned neither success nor a stop, so the unit's state is unknown.
    case TypeOutcome::Erase::Failed: return line + "; the erase request failed: the TAVO may or may not have erased them";
  }
  return line;
}

std::string DownloadAccount(const DownloadOutcome& outcome, std::string_view port, std::string_view traceFailure) {
  std::string text = LinkResultText(outcome.result, port);
  // After a plain success every type asked for is stored (and erased unless kept): the
  // result says it all.
  if (outcome.result != linkresult::kSuccess)
    for (const auto& type : outcome.types) text += "\n" + TypeOutcomeLine(type);
  // Failed writes and recovered files are listed whatever the result.
  for (const auto& failure : outcome.failedWrites)
    text += "\nThe downloaded logs could not be stored:\n" + failure.message();
  for (const auto& path : outcome.recovered) text += "\nLogs of an unfinished download were kept in\n" + path.string();
  if (!traceFailure.empty()) text += "\n" + std::string(traceFailure);
  return text;
}

}  // namespace tavo
