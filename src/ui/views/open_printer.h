#pragma once
// The printer of the forms: the configured destination, or PDF files in InstallDir/PRINT
// when the machine has no printer, so that a report is never silently lost.

#include <memory>
#include <string>

#include "platform/printer_report_sink.h"
#include "ui/app_context.h"

namespace tavo::ui {

struct OpenedPrinter {
  std::unique_ptr<PrinterReportSink> sink;
  std::string note;  // added to the completion message when the reports became PDF files
};

OpenedPrinter OpenPrinter(const AppContext& context);

}  // namespace tavo::ui
