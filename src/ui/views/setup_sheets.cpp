/*
 * Builds and fills the three setup display sheets from the setup record already held in
 * context_.logs.setup. The constructor lays out sheet 1's aircraft and part number rows or, for
 * sheets 2 and 3, a grid of left and right engine constants, then adds buttons to the other two
 * sheets, Exit and the File and Print menus, and calls fill last. Value labels are found again by
 * object name, so each name given while building must match the one fill looks up. Switching
 * sheets opens a new SetupSheet in this window's geometry and closes this one without returning to
 * the menu.
 */
#include "ui/views/setup_sheets.h"

#include <array>

#include "core/logs/common/field_format.h"
#include "core/logs/setup/setup_report.h"
#include "core/logs/setup/setup_text.h"
#include "ui/views/setup_sheet_rows.h"
#include "ui/window_rules.h"

namespace tavo::ui {
namespace {

// Sheet 1 maps to FrmSetup and 2 to FrmSet2; any other number, 3 included, falls to FrmSet3.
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
    // Indexing with sheet - 1 needs sheet to be 1, 2 or 3; sheet 2, for example, gives targets 1
    // and 3 with captions "&Sheet 1" and "S&heet 3".
    const int target = others[sheet - 1][k];
    const QString caption = QString(k == 0 ? "&Sheet %1" : "S&heet %1").arg(target);
    addButton(QString("cmdSheet%1").arg(target), caption, [this, target] {
      // The new sheet opens before this one closes because ShowInPlaceOf copies the replaced
      // window's geometry only while it is still visible; closeForOtherView then keeps the HUSK
      // menu from coming back.
      open(context_, target, this);
      closeForOtherView();
    });
  }
  addExitButton();
  addMenus(
      "&Create ASCII Log", [this] { return WriteSetupText(context_.state, context_.logs.setup, true, true); },
      "&Print Log",
      [this](ReportSink& sink) { DescribeSetupReport(context_.logs.setup, ReportTarget::Printer, sink); });
  // fill runs after every row is built, since it looks labels up by the names the build steps gave
  // them.
  fill();
}

SetupSheet* SetupSheet::open(AppContext& context, int sheet, const QWidget* replaced) {
  auto* view = new SetupSheet(context, sheet);
  ShowInPlaceOf(view, replaced);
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
  int row = 1;
  for (const EngineConstant& c : SheetConstants(doubles)) {
    const QString name = ConstantName(c.sheetCaption);
    grid->addWidget(new QLabel(c.sheetCaption), row, 0);
    // Labels are named by the constant's short name plus _L or _R, such as "K2_L"; fill rebuilds
    // those same names through ConstantName.
    grid->addWidget(valueLabel(name + "_L"), row, 1);
    grid->addWidget(valueLabel(name + "_R"), row, 2);
    ++row;
  }
  grid->setColumnStretch(3, 1);
  body_->addLayout(grid);
}

void SetupSheet::fill() {
  // The busy scope on the dialogs lasts for the whole fill.
  BusyScope busy(*context_.dialogs);
  const SetupRecord& r = context_.logs.setup;
  if (sheet_ == 1) {
    const auto codes = InstallationValues(r);
    // The engine installation is shown as "PWC" on every record, not read from it.
    value("EngineInstallation")->setText("PWC");
    for (std::size_t k = 0; k < kInstallationRows.size(); ++k) value(kInstallationRows[k].first)->setNum(codes[k]);
    // At most the first 8 characters of the aircraft number are shown, then cut again at any NUL
    // by FieldText.
    value("AircraftNo")->setText(FieldText(std::string_view(r.aircraftNumber).substr(0, 8)));
    value("SetupId")->setText(FieldText(r.setupId));
    const LogTimeStamp& t = r.configChangeTimeStamp;
    findChild<TimeLabels*>("ConfigChangeTime")->setTime(t.hour, t.minute, t.second);
    value("ConfigChangeDate")->setText(QString::fromStdString(FormatLogDate(t)));
    const auto parts = PartNumberValues(r);
    for (std::size_t k = 0; k < kPartNumberRows.size(); ++k) value(kPartNumberRows[k].first)->setText(FieldText(*parts[k]));
    return;
  }
  // Engine 0 fills the _L column and engine 1 the _R column, walking the same constant list that
  // built the grid, so names and rows line up.
  for (int e = 0; e < 2; ++e) {
    const EngineSetup& engine = r.engines[static_cast<std::size_t>(e)];
    const QString side = e == 0 ? "_L" : "_R";
    for (const EngineConstant& c : SheetConstants(sheet_ == 3))
      value(ConstantName(c.sheetCaption) + side)->setText(QString::fromStdString(FormatEngineConstant(engine, c)));
  }
}

}  // namespace tavo::ui
