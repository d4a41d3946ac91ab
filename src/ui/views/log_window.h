#pragma once
// What every log view window shares: caption, "&File" and "&Print" menus, a button row,
// caption/value rows, the "Select Log Number" selector, and the way back to the HUSK menu
// when it closes.

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>
#include <functional>
#include <string_view>

#include "core/logs/common/log_file_read.h"
#include "core/logs/common/report_sink.h"
#include "ui/app_context.h"

namespace tavo::ui {

// Twips (1/1440 inch) as pixels of the widget's screen.
int TwipsToPixels(int twips, const QWidget* widget);

// A stored 8-bit text field for a label: the characters before any NUL.
QString FieldText(std::string_view field);

// Hour, ":", minute, ":", second in labels of their own ("7 : 05 : 09").
class TimeLabels : public QWidget {
  Q_OBJECT

 public:
  explicit TimeLabels(const QString& objectName, QWidget* parent = nullptr);
  void setTime(int hour, int minute, int second);
  void clear();
  // "7:05:09", as the labels read.
  QString text() const;

 private:
  QLabel* hour_;
  QLabel* minute_;
  QLabel* second_;
};

// A view's title: its caption, the aircraft number and the name of the file shown, so that a
// backup is not taken for the latest download.
QString ViewTitle(const QString& caption, const ProgramState& state);

class LogWindow : public QMainWindow {
 public:
  // The title is ViewTitle(caption) for the file the log file chooser points at.
  LogWindow(AppContext& context, const QString& objectName, const QString& caption);

  // Whether "&File" offers "Export &CSV..." of the file shown: not on the edit forms, whose log
  // is the one in memory (a new log has no file at all).
  enum class CsvExport { OfShownFile, None };
  // Adds "&File" -> `fileEntry`, which runs the text writer `write` (then "File Generated"),
  // and "Export &CSV...", which writes every log of the file shown as CSV where the user
  // chooses; and "&Print" -> `printEntry`, which prints the document `describe` gives (then
  // `printed`, "Print Complete" unless given); failures are shown.
  void addMenus(const QString& fileEntry, std::function<LoadResult()> write, const QString& printEntry,
                std::function<void(ReportSink&)> describe, const QString& printed = "Print Complete",
                CsvExport csv = CsvExport::OfShownFile);
  // Adds "&View" -> `entry` (named `objectName`), which runs `run`; with `needsLog` it is
  // disabled while the window shows no log, like "&File" and "&Print".
  QAction* addViewEntry(const QString& entry, const QString& objectName, std::function<void()> run, bool needsLog);
  QPushButton* addButton(const QString& objectName, const QString& caption, std::function<void()> onClick);
  // "E&xit": closes the window.
  void addExitButton();
  // The "Select Log Number" drop-down, placed before the buttons.
  QComboBox* addLogSelector();

  // Caption in column `column`, a value label (named `valueName`) to its right.
  QLabel* addValueRow(QGridLayout* grid, int row, const QString& caption, const QString& valueName,
                      int column = 0);
  // A caption and a time of the log (hours, minutes, seconds) to its right.
  void addTimeRow(QGridLayout* grid, int row, const QString& caption, const QString& timeName);
  // A bold, selectable, framed label for a record value, with room for `digits` digits.
  static QLabel* valueLabel(const QString& objectName, int digits = 12);
  // Empties every value label and time of the window: the file holds no log to show.
  void clearValues();
  // Whether the window shows a log of its own file. Without one, "&File" and "&Print" are
  // disabled (there is nothing of this file to write or print) and the note `whyEmpty` says
  // why the view is empty.
  void setLogShown(bool shown, const QString& whyEmpty = {});

  // Closes the window without returning to the HUSK menu: another view takes its place.
  void closeForOtherView();

 protected:
  bool closingForOtherView() const { return toOtherView_; }
  void closeEvent(QCloseEvent* event) override;

  AppContext& context_;
  QVBoxLayout* body_;      // the form's content, top to bottom
  QHBoxLayout* buttons_;   // selector and buttons along the bottom

 private:
  void exportCsv();

  std::filesystem::path shownFile_;  // the file the log file chooser pointed at when the view opened
  bool toOtherView_ = false;
  QLabel* emptyNote_;
  QList<QAction*> outputActions_;  // the "&File" and "&Print" entries
};

// Fills a "Select Log Number" drop-down with "1" .. "count" and selects `number` (no entry
// when count is below 1), without running its selection step.
void FillLogSelector(QComboBox* selector, int count, int number);

}  // namespace tavo::ui
