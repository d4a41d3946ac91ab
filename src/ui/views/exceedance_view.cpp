/*
 * Shows one exceedance log on the SingleLogView base, which receives the state members for the
 * file path, log count and log number plus `load` for reading a log. The constructor creates every
 * caption and value label under a fixed object name and then calls refresh(). `fill` later finds
 * those labels by name and writes the current exceedance record into them. Scaled values such as
 * the type name, unit, peak and thresholds come from DeriveExceedanceValues, not from the raw
 * record. The File and Print menus write the text file or print the report for the same record.
 */
#include "ui/views/exceedance_view.h"

#include "core/logs/common/field_format.h"
#include "core/logs/flight/flight_text_files.h"
#include "core/logs/flight/flight_reports.h"
#include "core/logs/flight/exceedance_types.h"
#include "core/logs/flight/flight_log_loaders.h"

namespace tavo::ui {
namespace {

// Seven threshold rows share four thresholds. Row k shows threshold kThresholdOfRow[k-1]. For
// example, rows 2 and 3 both show v.threshold[1], once with the time to reach it and once with the
// time spent above it.
constexpr int kThresholdRows = 7;
// Per threshold row: its caption and which threshold it shows.
constexpr const char* kThresholdCaptions[kThresholdRows] = {"Time Above", "Time To", "Time Above", "Time To",
                                                            "Time Above", "Time To", "Time Above"};
constexpr int kThresholdOfRow[kThresholdRows] = {0, 1, 1, 2, 2, 3, 3};

QString Text(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

ExceedanceView::ExceedanceView(AppContext& context)
    : SingleLogView(context, "FrmExceedance", "Display Exceedance Logs",
                    {"exceedance", &ProgramState::ExceedanceLogPath, &ProgramState::ExceedanceLogCount, &ProgramState::ExceedanceLogNumber, &load}) {
  auto* grid = new QGridLayout;
  int row = 0;
  addValueRow(grid, row++, "Exceedance Log Number", "LogNumber");
  addValueRow(grid, row++, "Exceedance Parameter Type", "TypeName");
  addValueRow(grid, row++, "Aircraft No.", "AircraftNo");
  addValueRow(grid, row++, "Left Engine S/N", "LeftSerial");
  addValueRow(grid, row++, "Right Engine S/N", "RightSerial");
  addValueRow(grid, row++, "Date", "Date");
  addTimeRow(grid, row++, "Time", "Time");
  // The peak row uses column 2 for the Unit_0 label, so the row counter advances only after that
  // label is placed.
  addValueRow(grid, row, "Peak Value", "Peak");
  grid->addWidget(valueLabel("Unit_0", 5), row++, 2);
  addValueRow(grid, row++, "Time To Peak", "TimeToPeak");
  // k starts at 1 so the labels are named Threshold_1 .. Threshold_7, while the tables are indexed
  // k-1. The row counter advances together with k.
  for (int k = 1; k <= kThresholdRows; ++k, ++row) {
    grid->addWidget(new QLabel(kThresholdCaptions[k - 1]), row, 0);
    grid->addWidget(valueLabel(QString("Threshold_%1").arg(k)), row, 1);
    grid->addWidget(valueLabel(QString("Unit_%1").arg(k), 5), row, 2);
    grid->addWidget(valueLabel(QString("ThresholdTime_%1").arg(k), 6), row, 3);
  }
  addValueRow(grid, row++, "Data Log File Number", "DataLogFileNumber");
  // Column 4 takes the spare width, which keeps columns 0 to 3 at their natural width on the left.
  grid->setColumnStretch(4, 1);
  body_->addLayout(grid);
  body_->addStretch();

  addExitButton();
  addMenus(
      "&Create ASCII Log",
      [this] { return WriteExceedanceText(context_.state, *context_.dialogs, context_.logs.exceedance, true, true); },
      "&Print Log",
      [this](ReportSink& sink) {
        // The log number is read when Print is chosen, so the report matches the log shown at that
        // moment.
        DescribeExceedanceReport(context_.logs.exceedance, logNumber(), ReportTarget::Printer, sink);
      });
  refresh();
}

LoadResult ExceedanceView::load(AppContext& context) {
  return LoadExceedanceLog(context.state, *context.dialogs, context.logs.exceedance);
}

void ExceedanceView::fill(bool hasLog) {
  // With no log, every value label and time group is blanked instead of filled.
  if (!hasLog) return clearValues();
  const ExceedanceRecord& r = context_.logs.exceedance;
  const ExceedanceValues v = DeriveExceedanceValues(r);
  value("LogNumber")->setNum(logNumber());
  value("TypeName")->setText(Text(v.typeName));
  // Only the first 8 characters of the aircraft number are used, and FieldText also stops at an
  // earlier NUL.
  value("AircraftNo")->setText(FieldText(std::string_view(r.aircraftNumber).substr(0, 8)));
  value("LeftSerial")->setText(FieldText(v.leftSerialText));
  value("RightSerial")->setText(FieldText(v.rightSerialText));
  value("Date")->setText(Text(FormatLogDate(r.time)));
  findChild<TimeLabels*>("Time")->setTime(r.time.hour, r.time.minute, r.time.second);
  value("Peak")->setText(Text(FormatDecimals(v.peak, 2)));
  value("TimeToPeak")->setNum(r.timeToPeak);
  // This order must match kThresholdCaptions row for row: Time Above for threshold 1, then a Time
  // To and Time Above pair for each of thresholds 2 to 4.
  const std::int16_t times[kThresholdRows] = {r.timeAboveThreshold1, r.timeToThreshold2, r.timeAboveThreshold2,
                                              r.timeToThreshold3,    r.timeAboveThreshold3, r.timeToThreshold4,
                                              r.timeAboveThreshold4};
  for (int k = 1; k <= kThresholdRows; ++k) {
    value(QString("Threshold_%1").arg(k))
        ->setText(Text(FormatDecimals(v.threshold[static_cast<std::size_t>(kThresholdOfRow[k - 1])], 2)));
    value(QString("ThresholdTime_%1").arg(k))->setNum(times[k - 1]);
  }
  // k runs from 0 to 7, covering Unit_0 on the peak row and Unit_1 .. Unit_7 on the threshold
  // rows. All eight show the same unit.
  for (int k = 0; k <= kThresholdRows; ++k) value(QString("Unit_%1").arg(k))->setText(Text(v.unit));
  // The stored file number counts from 0 and is shown counting from 1, so a stored 0 appears as 1.
  value("DataLogFileNumber")->setNum(r.dataLogFileNumber + 1);
}

}  // namespace tavo::ui
