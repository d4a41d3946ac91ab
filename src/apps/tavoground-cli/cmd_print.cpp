// print: the print selection of one aircraft, each print job written as one PDF file.

#include <QGuiApplication>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include "cli.h"
#include "core/tools/print_logs.h"
#include "platform/printer_report_sink.h"

namespace tavo::cli {
namespace {

const char* const kTypeNames[6] = {"data", "xcd", "fault", "trend", "cum", "setup"};

// The log types of a comma-separated list, "all" for every type.
PrintChoice ParseTypes(const std::string& list) {
  PrintChoice choice{};
  std::stringstream items(list);
  for (std::string item; std::getline(items, item, ',');) {
    if (item == "all") {
      choice.fill(true);
      continue;
    }
    bool known = false;
    for (std::size_t k = 0; k < 6; ++k)
      if (item == kTypeNames[k]) choice[k] = known = true;
    if (!known) throw CLI::ValidationError("--types", "unknown log type: " + item);
  }
  return choice;
}

struct PrintOptions {
  std::filesystem::path aircraftDir;
  PrintChoice types{};
  std::filesystem::path pdfDir;
};

void DeclarePrint(CLI::App& command, PrintOptions& options) {
  command.add_option("AIRCRAFT_DIR", options.aircraftDir, "the aircraft's directory")->required();
  command
      .add_option_function<std::string>(
          "--types", [&options](const std::string& list) { options.types = ParseTypes(list); },
          "the log types to print: data,xcd,fault,trend,cum,setup or all")
      ->required()
      ->type_name("LIST");
  command.add_option("--pdf", options.pdfDir, "where the PDF files go, one per print job, listed on stdout")
      ->required()
      ->type_name("OUT_DIR");
}

int RunPrint(Invocation& invocation, const PrintOptions& options) {
  // Printing lays text out with the font system, which needs a GUI application; without a
  // display it runs offscreen.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int argc = 1;
  char name[] = "tavoground-cli";
  char* argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);

  invocation.state.AircraftDir = std::filesystem::absolute(options.aircraftDir);
  CurrentLogs logs;
  // The PDF files are named by the aircraft directory's name ("N900MD/" names N900MD too).
  const auto dir = invocation.state.AircraftDir.lexically_normal();
  const std::string aircraft = (dir.has_filename() ? dir : dir.parent_path()).filename().string();
  PrinterReportSink printer(PrintDestination::pdfDirectory(options.pdfDir), aircraft);
  const bool complete = PrintLogs(invocation.state, invocation.dialogs, logs, printer, options.types);
  for (const auto& file : printer.pdfFiles()) std::cout << file.string() << "\n";
  return complete ? kExitOk : kExitFileError;
}

const CommandRegistration registration{
    "print", "prints an aircraft's logs into PDF files (status 3: a log file is missing)",
    {kExitOk, kExitUsage, kExitFileError}, DeclarePrint, RunPrint};

}  // namespace
}  // namespace tavo::cli
