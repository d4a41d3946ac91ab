/*
 * Shows one trend record from context_.logs.trend as a grid of captioned value labels: the log
 * number, date and time, then the rows of kRows. TrendView plugs into SingleLogView by passing the
 * trend path, count and number members of ProgramState and its static load, which reads the
 * selected log into context_.logs.trend; refresh then calls fill. The File and Print menus write
 * and print that same record, and a View entry opens the aircraft's trend chart.
 */
#include "ui/views/trend_view.h"

#include <array>

#include "core/logs/common/field_format.h"
#include "core/logs/flight/flight_text_files.h"
#include "core/logs/flight/flight_reports.h"
#include "core/logs/flight/flight_log_loaders.h"
#include "core/logs/flight/flight_values.h"
#include "ui/charts/trend_chart.h"

namespace tavo::ui {
namespace {

// Rows after the time, top to bottom: value name and caption.
constexpr std::array<std::pair<const char*, const char*>, 21> kRows{{
    {"EngineSide", "Engine Left or Right"},
    {"EngineSerial", "Engine Serial Number"},
    {"EngineTso", "Engine TSO"},
    {"Np", "Np (Power Turbine Speed)"},
    {"T1", "T1 (Inlet Power)"},
    {"Torque", "Torque (Qt)"},
    {"Ng", "Ng (Gas Generator)"},
    {"Egt", "EGT (Exhaust Gas Temperature)"},
    {"Eop", "EOP (Engine Oil Pressure)"},
    {"Eot", "EOT (Engine Oil Temperature)"},
    {"Nr", "Nr (Rotor Speed)"},
    {"Xop", "XOP (Transmission Oil Pressure)"},
    {"Xot", "XOT (Transmission Oil Temperature)"},
    {"Hop1", "HOP 1 (Hydraulic Oil Pressure 1)"},
    {"Hop2", "HOP 2 (Hydraulic Oil Pressure 2)"},
    {"PressureAltitude", "PO (Pressure Altitude in Feet)"},
    {"Oat", "OAT (Outside Air Temperature)"},
    {"NgMargin", "Ng Performance Margin"},
    {"EgtMargin", "EGT Performance Margin"},
    {"K3", "Ng Correction Factor from Initial Calibration (K3)"},
    {"K6", "EGT Correction Factor from Initial Calibration (K6)"},
}};

// Text wraps core string results as QString; Tenth formats a float with one decimal place through
// FormatDecimals.
QString Text(const std::string& s) { return QString::fromStdString(s); }
QString Tenth(float value) { return Text(FormatDecimals(value, 1)); }

}  // namespace

TrendView::TrendView(AppContext& context)
    : SingleLogView(context, "FrmTrend", "Display Trend Logs",
                    {"trend", &ProgramState::TrendLogPath, &ProgramState::TrendLogCount, &ProgramState::TrendLogNumber, &load}) {
  auto* grid = new QGridLayout;
  int row = 0;
  addValueRow(grid, row++, "Trend Log Number", "LogNumber");
  addValueRow(grid, row++, "Date", "Date");
  addTimeRow(grid, row++, "Time", "Time");
  // Each row's object name is the name fill looks up, so kRows and fill must stay in step.
  for (const auto& [name, caption] : kRows) addValueRow(grid, row++, caption, name);
  grid->setColumnStretch(2, 1);
  body_->addLayout(grid);
  body_->addStretch();

  addExitButton();
  addMenus(
      "&Create ASCII Log",
      [this] { return WriteTrendText(context_.state, *context_.dialogs, context_.logs.trend, true, true); },
      "Print Log",
      [this](ReportSink& sink) { DescribeTrendReport(context_.logs.trend, logNumber(), ReportTarget::Printer, sink); });
  // The chart reads the aircraft's whole trend history, not only the file shown.
  addViewEntry("&Trend Chart...", "mnuTrendChart", [this] {
    // The chart needs an aircraft name, not a loaded log, so it is checked here instead of relying
    // on the log being shown.
    if (context_.state.AircraftName.empty()) {
      context_.dialogs->message("Choose an aircraft first: the trend chart shows an aircraft's trend history.");
      return;
    }
    TrendChart::open(context_, context_.state.AircraftName, this);
  }, false);
  // refresh is called from here, not from the base constructor, so its call to fill reaches
  // TrendView::fill after every label exists.
  refresh();
}

LoadResult TrendView::load(AppContext& context) {
  return LoadTrendLog(context.state, *context.dialogs, context.logs.trend);
}

void TrendView::fill(bool hasLog) {
  // With no log every label and time is emptied instead of showing a stale record.
  if (!hasLog) return clearValues();
  const TrendRecord& r = context_.logs.trend;
  // The log number comes from the program state's selected number, not from the record.
  value("LogNumber")->setNum(logNumber());
  value("Date")->setText(Text(FormatLogDate(r.time)));
  findChild<TimeLabels*>("Time")->setTime(r.time.hour, r.time.minute, r.time.second);
  value("EngineSide")->setText(QString::fromLatin1(EngineSideText(r.engineSide)));
  value("EngineSerial")->setText(FieldText(r.engineSerial));
  // engineTso is held in hundredths and shown with two decimals: 12345 reads as 123.45.
  value("EngineTso")->setText(Text(FormatDecimals(r.engineTso / 100.0, 2)));
  value("Np")->setText(Tenth(r.np));
  value("T1")->setText(Text(T1Text(r.t1)));
  value("Torque")->setText(Tenth(r.torque));
  value("Ng")->setText(Tenth(r.ng));
  value("Egt")->setText(Tenth(r.egt));
  // These integer values go to setNum unformatted, with no decimal places.
  value("Eop")->setNum(r.eop);
  value("Eot")->setNum(r.eot);
  value("Nr")->setNum(r.nr);
  value("Xop")->setNum(r.xop);
  value("Xot")->setNum(r.xot);
  value("Hop1")->setNum(r.hop1);
  value("Hop2")->setNum(r.hop2);
  value("PressureAltitude")->setNum(r.pressureAltitude);
  value("Oat")->setNum(r.oat);
  value("NgMargin")->setText(Text(FormatMargin(r.ngMargin)));
  value("EgtMargin")->setText(Text(FormatMargin(r.egtMargin)));
  value("K3")->setText(Tenth(r.k3));
  value("K6")->setText(Tenth(r.k6));
}

}  // namespace tavo::ui
