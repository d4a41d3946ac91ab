#include "ui/views/setup_sheets.h"

#include <array>

#include "core/logs/common/field_format.h"
#include "core/logs/setup/setup_report.h"
#include "core/logs/setup/setup_text.h"
#include "ui/views/setup_sheet_rows.h"
#include "ui/window_rules.h"

namespace tavo::ui {
namespace {

struct FloatConstant {
  const char* name;
  const char* caption;
  float EngineSetup::*field;
  int decimals;
};

constexpr std::array<FloatConstant, 9> kFloatConstants{{
    {"K2", "Max Ng Norm (K2)", &EngineSetup::k2, 2},
    {"K3", "Ng Cor Factor (K3)", &EngineSetup::k3, 1},
    {"K5", "Max EGT Norm (K5)", &EngineSetup::k5, 1},
    {"K6", "EGT Cor Factor (K6)", &EngineSetup::k6, 1},
    {"K8", "Ng Gain Flt Cor (K8)", &EngineSetup::k8, 4},
    {"K9", "EGT Gain Flt Cor (K9)", &EngineSetup::k9, 4},
    {"SCQBI", "SCQBI", &EngineSetup::scqbi, 1},
    {"SCQGI", "SCQGI", &EngineSetup::scqgi, 4},
    {"SCMGTT", "SCMGTT", &EngineSetup::scmgtt, 1},
}};

struct DoubleConstant {
  const char* name;
  const char* caption;
  double EngineSetup::*field;
};

constexpr std::array<DoubleConstant, 19> kDoubleConstants{{
    {"A1", "ALT EGT Const (A1)", &EngineSetup::a1}, {"A2", "ALT EGT Const (A2)", &EngineSetup::a2},
    {"A3", "ALT EGT Const (A3)", &EngineSetup::a3}, {"A4", "ALT EGT Const (A4)", &EngineSetup::a4},
    {"B1", "ALT EGT Const (B1)", &EngineSetup::b1}, {"B2", "ALT EGT Const (B2)", &EngineSetup::b2},
    {"B3", "ALT EGT Const (B3)", &EngineSetup::b3}, {"B4", "ALT EGT Const (B4)", &EngineSetup::b4},
    {"C1", "ALT EGT Const (C1)", &EngineSetup::c1}, {"C2", "ALT EGT Const (C2)", &EngineSetup::c2},
    {"C3", "ALT EGT Const (C3)", &EngineSetup::c3}, {"C4", "ALT EGT Const (C4)", &EngineSetup::c4},
    {"D1", "ALT EGT Const (D1)", &EngineSetup::d1}, {"D2", "ALT EGT Const (D2)", &EngineSetup::d2},
    {"D3", "ALT EGT Const (D3)", &EngineSetup::d3}, {"D4", "ALT EGT Const (D4)", &EngineSetup::d4},
    {"Q1", "ALT QIND Const (Q1)", &EngineSetup::q1}, {"Q2", "ALT QIND Const (Q2)", &EngineSetup::q2},
    {"Q3", "ALT QIND Const (Q3)", &EngineSetup::q3},
}};

const char* SheetName(int sheet) { return sheet == 1 ? "FrmSetup" : sheet == 2 ? "FrmSet2" : "FrmSet3"; }

}  // namespace

SetupSheet::SetupSheet(AppContext& context, int sheet)
    : LogWindow(context, SheetName(sheet), QString("Display Setup Log (Sheet %1)").arg(sheet)),
      sheet_(sheet) {
  if (sheet == 1)
    buildSheet1();
  else
    buildConstants(sheet == 3);
  body_->addStretch();

  buttons_->addStretch();
  // Each sheet names the other two; the second one's key differs so both stay reachable.
  const int others[3][2] = {{2, 3}, {1, 3}, {1, 2}};
  for (int k = 0; k < 2; ++k) {
    const int target = others[sheet - 1][k];
    const QString caption = QString(k == 0 ? "&Sheet %1" : "S&heet %1").arg(target);
    addButton(QString("cmdSheet%1").arg(target), caption, [this, target] {
      open(context_, target, this);
      closeForOtherView();
    });
  }
  addExitButton();
  addMenus(
      "&Create ASCII Log", [this] { return WriteSetupText(context_.state, context_.logs.setup, true, true); },
      "&Print Log",
      [this](ReportSink& sink) { DescribeSetupReport(context_.logs.setup, ReportTarget::Printer, sink); });
  fill();
}

SetupSheet* SetupSheet::open(AppContext& context, int sheet, const QWidget* replaced) {
  auto* view = new SetupSheet(context, sheet);
  if (replaced)
    ShowInPlaceOf(view, replaced);
  else
    ShowOver(view);
  return view;
}

void SetupSheet::buildSheet1() {
  auto* grid = new QGridLayout;
  int row = 0;
  auto* heading = new QLabel("Aircraft");
  heading->setStyleSheet("font-weight: bold");
  grid->addWidget(heading, row++, 0);
  addValueRow(grid, row++, "Engine Installation", "EngineInstallation");
  for (const auto& [name, caption] : kInstallationRows) addValueRow(grid, row++, caption, name);
  addValueRow(grid, row++, "Aircraft No.", "AircraftNo");
  addValueRow(grid, row++, "Setup ID", "SetupId");
  addTimeRow(grid, row++, "SETUP Config Change Time", "ConfigChangeTime");
  addValueRow(grid, row++, "SETUP Config Change Date", "ConfigChangeDate");
  for (const auto& [name, caption] : kPartNumberRows) addValueRow(grid, row++, caption, name);
  grid->setColumnStretch(2, 1);
  body_->addLayout(grid);
}

void SetupSheet::buildConstants(bool doubles) {
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Engine Left"), 0, 1);
  grid->addWidget(new QLabel("Engine Right"), 0, 2);
  const auto addRow = [&](int row, const char* name, const char* caption) {
    grid->addWidget(new QLabel(caption), row, 0);
    grid->addWidget(valueLabel(QString(name) + "_L"), row, 1);
    grid->addWidget(valueLabel(QString(name) + "_R"), row, 2);
  };
  int row = 1;
  if (doubles)
    for (const auto& c : kDoubleConstants) addRow(row++, c.name, c.caption);
  else
    for (const auto& c : kFloatConstants) addRow(row++, c.name, c.caption);
  grid->setColumnStretch(3, 1);
  body_->addLayout(grid);
}

void SetupSheet::fill() {
  BusyScope busy(*context_.dialogs);
  const SetupRecord& r = context_.logs.setup;
  if (sheet_ == 1) {
    const auto codes = InstallationValues(r);
    value("EngineInstallation")->setText("PWC");
    for (std::size_t k = 0; k < kInstallationRows.size(); ++k) value(kInstallationRows[k].first)->setNum(codes[k]);
    value("AircraftNo")->setText(FieldText(std::string_view(r.aircraftNumber).substr(0, 8)));
    value("SetupId")->setText(FieldText(r.setupId));
    const LogTimeStamp& t = r.configChangeTimeStamp;
    findChild<TimeLabels*>("ConfigChangeTime")->setTime(t.hour, t.minute, t.second);
    value("ConfigChangeDate")->setText(QString::fromStdString(FormatLogDate(t)));
    const auto parts = PartNumberValues(r);
    for (std::size_t k = 0; k < kPartNumberRows.size(); ++k) value(kPartNumberRows[k].first)->setText(FieldText(*parts[k]));
    return;
  }
  for (int e = 0; e < 2; ++e) {
    const EngineSetup& engine = r.engines[static_cast<std::size_t>(e)];
    const QString side = e == 0 ? "_L" : "_R";
    if (sheet_ == 2)
      for (const auto& c : kFloatConstants)
        value(c.name + side)->setText(QString::fromStdString(FormatDecimals(engine.*c.field, c.decimals)));
    else
      for (const auto& c : kDoubleConstants)
        value(c.name + side)->setText(QString::fromStdString(FormatDecimals(engine.*c.field, 8)));
  }
}

}  // namespace tavo::ui
