/*
 * Builds a main window holding a column of ChartPlots under a title label, a cursor text line and
 * a File menu for saving the chart. addPlot creates plots inside chartArea_, the region that
 * picture grabs and that savePdf lays out on the page; replotAll brings the plots up to date
 * before either. saveAs asks for a file through ChooseSaveFile, which uses the context's
 * chooseSaveFile starting in InstallDir. It then writes PNG bytes with WriteFileAtomically, or
 * renders a PDF into a ".part" file that is copied over the target. Each failure shows a message
 * through the context dialogs and returns false.
 */
#include "ui/charts/chart_window.h"

#include <QBuffer>
#include <QMenuBar>
#include <QPrinter>

#include "core/files/safe_file.h"
#include "platform/printer_report_sink.h"

namespace tavo::ui {

ChartWindow::ChartWindow(AppContext& context, const QString& objectName, const QString& title)
    : context_(context) {
  setObjectName(objectName);
  setWindowTitle(title);
  // The window deletes itself when closed, including through the File menu's Close.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* central = new QWidget(this);
  body_ = new QVBoxLayout(central);
  chartArea_ = new QWidget(central);
  chartArea_->setObjectName("chartArea");
  // A filled Base background makes the grabbed picture show the plot background instead of a
  // see-through area.
  chartArea_->setAutoFillBackground(true);
  chartArea_->setBackgroundRole(QPalette::Base);
  plotColumn_ = new QVBoxLayout(chartArea_);
  plotColumn_->setContentsMargins(0, 0, 0, 0);
  plotColumn_->setSpacing(2);
  // The title is a child of chartArea_ so it appears in the grabbed picture and savePdf can draw
  // it at its geometry.
  chartTitle_ = new QLabel(title, chartArea_);
  chartTitle_->setObjectName("lblChartTitle");
  chartTitle_->setAlignment(Qt::AlignCenter);
  QFont bold = chartTitle_->font();
  bold.setBold(true);
  chartTitle_->setFont(bold);
  plotColumn_->addWidget(chartTitle_);
  body_->addWidget(chartArea_, 1);
  cursorText_ = new QLabel(central);
  cursorText_->setObjectName("lblCursor");
  cursorText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  cursorText_->setText("Click the chart to place the cursor; the wheel zooms, dragging moves.");
  body_->addWidget(cursorText_);
  setCentralWidget(central);

  QMenu* file = menuBar()->addMenu("&File");
  file->setObjectName("mnuFile");
  file->addAction("Save as &Picture...", this, [this] { saveAs(false); })->setObjectName("mnuSavePicture");
  file->addAction("Save as P&DF...", this, [this] { saveAs(true); })->setObjectName("mnuSavePdf");
  file->addSeparator();
  file->addAction("&Close", this, &QWidget::close)->setObjectName("mnuClose");
  resize(1100, 680);
}

ChartPlot* ChartWindow::addPlot(const QString& objectName) {
  auto* plot = new ChartPlot(objectName, chartArea_);
  // Each plot gets stretch 1 and the title none, so the plots share the height equally.
  plotColumn_->addWidget(plot, 1);
  plots_.push_back(plot);
  return plot;
}

void ChartWindow::replotAll() {
  for (ChartPlot* plot : plots_) plot->replot();
}

QImage ChartWindow::picture() {
  // Replotted first so the grab shows every plot as currently set up.
  replotAll();
  return chartArea_->grab().toImage();
}

bool ChartWindow::savePicture(const std::filesystem::path& file) {
  QByteArray png;
  QBuffer buffer(&png);
  // The PNG is encoded into memory first, so an encoding failure never touches the file and the
  // write is one call with all the bytes.
  buffer.open(QIODevice::WriteOnly);
  if (!picture().save(&buffer, "PNG")) {
    context_.dialogs->message("The picture could not be made.", DialogButtons::Ok, DialogIcon::Critical);
    return false;
  }
  const auto result = WriteFileAtomically(file, std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
  if (!result) {
    context_.dialogs->message("The picture could not be saved:\n" + result.message(), DialogButtons::Ok,
                              DialogIcon::Critical);
    return false;
  }
  return true;
}

bool ChartWindow::savePdf(const std::filesystem::path& file) {
  try {
    // Drawn into a temporary file beside the target, then put in its place whole.
    const auto partial = file.parent_path() / (file.filename().string() + ".part");
    std::error_code ec;
    // The error_code overload keeps a missing partial file from throwing.
    std::filesystem::remove(partial, ec);  // a leftover (or a link planted there) is not written through
    {
      // The inner block destroys the printer before the copy, so the partial file is finished when
      // it is read.
      std::unique_ptr<QPrinter> printer = OpenPdfPrinter(partial, chartTitle_->text(), PdfResolution::Screen);
      printer->setPageOrientation(QPageLayout::Landscape);
      // The plots draw themselves as vectors (a rendered widget would be a large picture of
      // its screen pixels), laid out as shown and scaled to the page.
      QCPPainter painter;
      if (!painter.begin(printer.get())) throw PrintError("The PDF file cannot be written:\n" + file.string());
      painter.setMode(QCPPainter::pmVectorized);
      painter.setMode(QCPPainter::pmNoCaching);
      painter.setMode(QCPPainter::pmNonCosmetic);  // lines keep their width on the page
      const QRect page = painter.viewport();
      const QSize shown = chartArea_->size();
      // Same factor on both axes keeps the shape: an area of 1000x600 on a 1400x1000 page gives
      // min(1.4, 1.67) = 1.4.
      const double scale = std::min(double(page.width()) / shown.width(), double(page.height()) / shown.height());
      painter.scale(scale, scale);
      painter.setFont(chartTitle_->font());
      // The title's geometry is in chartArea_ coordinates, the same system the plots are placed in
      // below.
      painter.drawText(chartTitle_->geometry(), Qt::AlignCenter, chartTitle_->text());
      for (ChartPlot* plot : plots_) {
        painter.save();
        // Each plot is moved to its offset within chartArea_, so the page repeats the on-screen
        // layout.
        painter.translate(plot->mapTo(chartArea_, QPoint(0, 0)));
        plot->toPainter(&painter, plot->width(), plot->height());
        painter.restore();
      }
      if (!painter.end()) throw PrintError("The PDF file could not be completed:\n" + file.string());
      replotAll();  // the plots' layout on screen again
    }
    // The partial file is removed whether or not the copy worked, before the result is checked.
    const auto result = CopyFileAtomically(partial, file);
    std::filesystem::remove(partial, ec);
    if (!result) throw PrintError(result.message());
  } catch (const std::exception& error) {
    context_.dialogs->message(std::string("The PDF file could not be saved:\n") + error.what(), DialogButtons::Ok,
                              DialogIcon::Critical);
    return false;
  }
  return true;
}

void ChartWindow::saveAs(bool pdf) {
  const auto file = ChooseSaveFile(context_, this, pdf ? "Save as PDF" : "Save as Picture",
                                   pdf ? "chart.pdf" : "chart.png", pdf ? "PDF (*.pdf)" : "PNG pictures (*.png)");
  // An empty path means the choice was cancelled.
  if (file.empty()) return;
  // The success message appears only when the save returned true; each failure has already shown
  // its own message.
  if (pdf ? savePdf(file) : savePicture(file)) context_.dialogs->message("Chart saved as\n" + file.string());
}

std::filesystem::path ChooseSaveFile(AppContext& context, QWidget* parent, const QString& caption,
                                     const QString& suggestedName, const QString& filter) {
  const auto chosen =
      context.chooseSaveFile(parent, caption, filter, context.state.InstallDir / suggestedName.toStdString());
  // With no file chosen the path is empty, which callers take as cancelled.
  return chosen ? *chosen : std::filesystem::path();
}

}  // namespace tavo::ui
