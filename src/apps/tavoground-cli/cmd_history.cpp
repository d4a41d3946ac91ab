// history: the lasting log history of the aircraft: import log files into it, list an
// aircraft's records, export them as CSV.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cli.h"
#include "login_check.h"
#include "core/export/log_csv.h"
#include "core/files/safe_file.h"
#include "core/history/history_import.h"
#include "core/history/history_queries.h"
#include "core/history/sqlite_history_store.h"
#include "core/shell/aircraft_selection.h"
#include "core/text/ascii_text.h"

namespace tavo::cli {
namespace {

namespace fs = std::filesystem;

// The options of all three subcommands share this struct. DeclareHistory fills the CLI::App
// pointers, and RunHistory asks each of them whether it was parsed to choose what runs. Fields
// such as aircraft and type are bound by more than one subcommand, which works because exactly one
// subcommand is accepted.
struct HistoryOptions {
  CLI::App* importCommand = nullptr;
  CLI::App* list = nullptr;
  CLI::App* exportCsv = nullptr;
  std::vector<std::string> paths;
  std::string aircraft;
  std::string type;
  std::string from;
  std::string to;
  std::string csv;
  Credentials credentials;  // import changes the history: a login of any level
};

// The names come in the order LogKinds gives them. They are the only values --type accepts, so
// QueryOf can look a given type up by name.
std::vector<std::string> TypeNames() {
  std::vector<std::string> names;
  for (const LogKindInfo& info : LogKinds()) names.emplace_back(info.name);
  return names;
}

// Only the shape is checked: ten characters, dashes at 4 and 7, and digits or dashes elsewhere. A
// month of 13 still passes. An empty string back accepts the text, and anything else is the error
// shown.
const CLI::Validator kIsoDate(
    [](std::string& text) -> std::string {
      const bool shaped = text.size() == 10 && text[4] == '-' && text[7] == '-' &&
                          std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '-'; });
      return shaped ? std::string() : "a date is written YYYY-MM-DD: " + text;
    },
    "YYYY-MM-DD");

// import takes --aircraft as an optional override of the aircraft found from the path, while list
// and export require it.
void DeclareHistory(CLI::App& command, HistoryOptions& o) {
  command.require_subcommand(1);
  o.importCommand = command.add_subcommand("import", "adds the logs of aircraft directories or log files (.dn, .bak, .up)");
  o.importCommand->add_option("PATH", o.paths, "an aircraft directory, or a log file")->required();
  o.importCommand->add_option("--aircraft", o.aircraft, "the aircraft of log files kept outside the aircraft database")
      ->type_name("NUMBER");
  // Credentials are declared on import alone, so list and export run without a login.
  DeclareCredentials(*o.importCommand, o.credentials, true);

  o.list = command.add_subcommand("list", "lists an aircraft's logs, oldest first, one a line");
  o.list->add_option("--aircraft", o.aircraft, "the aircraft number")->required()->type_name("NUMBER");
  o.list->add_option("--type", o.type, "only logs of this type")->check(CLI::IsMember(TypeNames()))->type_name("TYPE");
  o.list->add_option("--from", o.from, "only logs of this day or later")->check(kIsoDate);
  o.list->add_option("--to", o.to, "only logs of this day or earlier")->check(kIsoDate);

  o.exportCsv = command.add_subcommand("export", "writes an aircraft's logs of one type as CSV, oldest first");
  o.exportCsv->add_option("--aircraft", o.aircraft, "the aircraft number")->required()->type_name("NUMBER");
  o.exportCsv->add_option("--type", o.type, "the log type")->required()->check(CLI::IsMember(TypeNames()))->type_name("TYPE");
  o.exportCsv->add_option("--csv", o.csv, "the CSV file to write")->required()->type_name("OUT_CSV");
}

// Aircraft directories whole, log files grouped by their aircraft; one import per aircraft.
int Import(Invocation& invocation, HistoryStore& store, const HistoryOptions& o) {
  // The map gathers files for one aircraft from several arguments into one ImportLogFiles call,
  // and aircraft are imported in string order of their keys.
  std::map<std::string, std::vector<fs::path>> byAircraft;
  int status = kExitOk;
  for (const std::string& argument : o.paths) {
    const fs::path path(argument);
    std::error_code ec;
    // A missing path is reported and the remaining arguments are still imported, but the final
    // status becomes kExitFileError.
    if (!fs::exists(path, ec)) {
      invocation.dialogs.message(argument + ": no such file or directory");
      status = kExitFileError;
      continue;
    }
    if (fs::is_directory(path, ec)) {
      const auto files = AircraftLogFiles(path);
      // A trailing slash leaves no filename: "planes/42/" has an empty filename, so its parent
      // "planes/42" is used and names aircraft "42".
      const fs::path named = path.has_filename() ? path : path.parent_path();
      auto& list = byAircraft[o.aircraft.empty() ? named.filename().string() : o.aircraft];
      list.insert(list.end(), files.begin(), files.end());
      continue;
    }
    // For a single file the aircraft comes from its location unless --aircraft is given; an empty
    // answer means it could not be told, and only this file is skipped.
    const std::string aircraft = o.aircraft.empty() ? AircraftOfLogFile(path) : o.aircraft;
    if (aircraft.empty()) {
      invocation.dialogs.message(argument + ": not in an aircraft directory; name its aircraft with --aircraft");
      status = kExitFileError;
      continue;
    }
    byAircraft[aircraft].push_back(path);
  }
  for (const auto& [aircraft, files] : byAircraft) {
    // The same numbers as the aircraft selection takes: a name it refuses is no aircraft.
    if (std::string why = UnsafeAircraftNumberMessage(aircraft); !why.empty() || TrimBlanks(aircraft).empty()) {
      invocation.dialogs.message(why.empty() ? "An aircraft number must not be blank" : why);
      status = kExitFileError;
      continue;
    }
    const HistoryFileImport result = ImportLogFiles(store, aircraft, files);
    for (const std::string& problem : result.problems) invocation.dialogs.message(problem);
    // Import problems set kExitFileError, yet the added and already-stored counts are still
    // printed for that aircraft.
    if (!result.problems.empty()) status = kExitFileError;
    std::cout << HistoryAircraftKey(aircraft) << ": " << result.counts.added << " logs added, "
              << result.counts.alreadyStored << " already in the history\n";
  }
  // kExitOk only when every path existed, every aircraft key was accepted and no import reported a
  // problem.
  return status;
}

HistoryQuery QueryOf(const HistoryOptions& o) {
  // An empty --type gives no kind, so every type is listed; --from and --to are passed as text,
  // empty when not given.
  return {o.aircraft, o.type.empty() ? std::nullopt : LogKindNamed(o.type), o.from, o.to};
}

int Export(Invocation& invocation, const HistoryStore& store, const HistoryOptions& o) {
  // --type is required and checked for export, so query.kind is set when it is dereferenced for
  // LogCsv below.
  const HistoryQuery query = QueryOf(o);
  HistoryRows rows = store.query(query);
  std::vector<Bytes> records;
  // Only each record's bytes go to the CSV, moved out of the rows rather than copied.
  for (HistoryRecord& record : rows.records) records.push_back(std::move(record.bytes));
  // When the write fails, the skipped-row count is not looked at; the status is kExitFileError.
  if (const FileWriteResult written = WriteFileAtomically(o.csv, LogCsv(*query.kind, records)); !written) {
    invocation.dialogs.message("Cannot write " + written.message());
    return kExitFileError;
  }
  return SkippedRowsStatus(invocation, rows.skipped);
}

int List(Invocation& invocation, const HistoryStore& store, const HistoryOptions& o) {
  const HistoryRows rows = store.query(QueryOf(o));
  for (const HistoryRecord& record : rows.records) std::cout << HistoryListLine(record) << "\n";
  // The flush puts every listed line out before any message SkippedRowsStatus may give.
  std::cout.flush();
  return SkippedRowsStatus(invocation, rows.skipped);
}

int RunHistory(Invocation& invocation, const HistoryOptions& o) {
  // The login is checked only for import, at the lowest level, and before the store is opened.
  if (o.importCommand->parsed())
    if (const int status = CheckLoginLevel(invocation, o.credentials, kLimitedUserLevel, "history import");
        status != kExitOk)
      return status;
  try {
    std::error_code ec;
    // An error making the install directory is ignored here; the store is opened from a path
    // within the program state in any case.
    fs::create_directories(invocation.state.InstallDir, ec);
    const auto store = OpenSqliteHistoryStore(HistoryStorePath(invocation.state));
    if (o.importCommand->parsed()) return Import(invocation, *store, o);
    if (o.exportCsv->parsed()) return Export(invocation, *store, o);
    // list is the fallback, because require_subcommand(1) leaves exactly one subcommand parsed.
    return List(invocation, *store, o);
  } catch (const HistoryError& error) {
    invocation.dialogs.message(error.what());
    return kExitFileError;
  }
}

const CommandRegistration registration{"history", "the lasting log history of the aircraft: import, list, export",
                                       {kExitOk, kExitUsage, kExitFileError, kExitRefused}, DeclareHistory, RunHistory};

}  // namespace
}  // namespace tavo::cli
