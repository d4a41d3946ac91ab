/*
 * Opens the configured print destination as a PrinterReportSink for the aircraft number, writing
 * PDF files under InstallDir/PRINT, with a note saying so, when no default printer exists.
 */
#include "ui/views/open_printer.h"

namespace tavo::ui {

OpenedPrinter OpenPrinter(const AppContext& context) {
  PrintDestination destination = context.printDestination;
  std::string note;
  if (destination.kind == PrintDestination::Kind::DefaultPrinter && !HasDefaultPrinter()) {
    destination = PrintDestination::pdfDirectory(context.state.InstallDir / "PRINT");
    note = "\nNo printer is installed: written as PDF in\n" + destination.path.string();
  }
  return {std::make_unique<PrinterReportSink>(destination, context.state.AircraftNumber), note};
}

}  // namespace tavo::ui
