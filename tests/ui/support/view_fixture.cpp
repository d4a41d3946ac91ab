/*
 * Builds a test AppContext in a temporary directory with scripted dialogs, PDF printing into a
 * directory, and a Husk menu hook that only counts, and closes every top-level window when it goes
 * away.
 */
#include "ui/support/view_fixture.h"

#include <QCoreApplication>

#include "core/logs/flight/flight_log_file.h"
#include "core/shell/safe_path.h"

namespace tavo::test {

ViewFixture::ViewFixture() {
  context.dialogs = &dialogs;
  context.state.setProgramDirectory(dir.path() / "prog");
  context.state.AircraftDir = dir.path() / "prog" / "AIR_CATA" / "N900MD";
  // Reports print as PDF files into pdfDirectory(), where the print tests read them back.
  context.printDestination = PrintDestination::pdfDirectory(pdfDirectory());
  context.showHuskMenu = [this] { ++huskMenuShown; };
}

ViewFixture::~ViewFixture() { CloseAllWindows(); }

std::filesystem::path ViewFixture::writeAircraftFile(std::string_view relative, const Bytes& bytes) {
  const auto path = std::filesystem::path(context.state.AircraftDir) / relative;
  std::filesystem::create_directories(path.parent_path());
  WriteWholeFile(path, bytes);
  return path;
}

void ViewFixture::choose(const std::filesystem::path& file) {
  context.state.Chooser = {file.parent_path(), file.filename().string()};
}

void CloseAllWindows() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    // close() alone may only hide a window; with WA_DeleteOnClose it is queued for deletion, and
    // sending DeferredDelete deletes it now, before the next test looks for forms.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->close();
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace tavo::test
