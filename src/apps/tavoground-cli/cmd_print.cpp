// print: the print selection of one aircraft, each print job written as one PDF file.

#include <QGuiApplication>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "cli.h"
#include "core/tools/print_logs.h"
#include "platform/printer_report_sink.h"

namespace tavo::cli {
namespace {

const char* const kTypeNames[6] = {"data", "xcd", "fault", "trend", "cum", "setup"};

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
    if (!known) throw UsageError{"unknown log type in --types: " + item};
  }
  return choice;
}

int RunPrint(Invocation& invocation) {
  auto types = TakeOption(invocation.args, "types");
  auto pdf = TakeOption(invocation.args, "pdf");
  if (!types || !pdf || invocation.args.size() != 1)
    throw UsageError{"print needs AIRCRAFT_DIR, --types LIST and --pdf OUT_DIR"};
  const PrintChoice choice = ParseTypes(*types);

  // Printing lays text out with the font system, which needs a GUI application; without a
  // display it runs offscreen.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int argc = 1;
  char name[] = "tavoground-cli";
  char* argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);

  invocation.state.AircraftDir = std::filesystem::absolute(invocation.args[0]);
  CurrentLogs logs;
  PrinterReportSink printer(PrintDestination::pdfDirectory(*pdf));
  const bool complete = PrintLogs(invocation.state, invocation.dialogs, logs, printer, choice);
  for (const auto& file : printer.pdfFiles()) std::cout << file.string() << "\n";
  return complete ? kExitOk : kExitFileError;
}

const CommandRegistration registration{{
    "print",
    "print AIRCRAFT_DIR --types LIST --pdf OUT_DIR   prints the chosen log types of the aircraft\n"
    "      (LIST: data,xcd,fault,trend,cum,setup or all), one PDF file per print job in OUT_DIR,\n"
    "      listed on stdout; status 3 when a log file is missing",
    RunPrint,
}};

}  // namespace
}  // namespace tavo::cli
