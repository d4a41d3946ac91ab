/*
 * Builds one of three setup edit sheets over the current setup record, context_.logs.setup, whose
 * fields the entry boxes read and write directly through FieldOf references. Sheet 1 shows
 * installation codes, aircraft number and part numbers as labels and edits only the setup ID and
 * the configuration change time and date; sheets 2 and 3 lay out one row per engine constant with
 * a box for each engine. The constructor builds the body, then the buttons to the other two
 * sheets, Exit and the menus, and fills the boxes last. editedDate and save hand EditWindow the
 * date it checks and the upload writer.
 */
#include "ui/edit/setup_edit.h"

#include <array>

#include "core/logs/common/field_format.h"
#include "core/logs/setup/engine_constants.h"
#include "core/logs/setup/setup_report.h"
#include "core/logs/setup/setup_text.h"
#include "core/logs/setup/setup_upload.h"
#include "ui/views/setup_sheet_rows.h"
#include "ui/window_rules.h"

namespace tavo::ui {
namespace {

using enum EntryField;

// The entry rules of K2 to SCMGTT, in the order of kEngineConstants; the ALT constants
// after them share one rule.
constexpr std::array<EntryField, kFloatConstantCount> kFloatConstantRules{K2, K3, K5, K6, K8, K9,
                                                                          Scqbi, Scqgi, Scmgtt};

}  // namespace

SetupEdit::SetupEdit(AppContext& context, int sheet)
    : EditWindow(context, QString("FrmEdSt%1").arg(sheet), QString("Edit Setup Log (Sheet %1)").arg(sheet)) {
  // Any sheet other than 1 is a constants sheet; sheet 3 takes the 64-bit set.
  if (sheet == 1)
    buildSheet1();
  else
    buildConstants(sheet == 3);
  body_->addStretch();

  buttons_->addStretch();
  // Each sheet names the other two, with the captions the crews know.
  const std::array<std::pair<int, const char*>, 2> moves[] = {
      {{{2, "&Sheet 2"}, {3, "S&heet 3 "}}},
      {{{1, "&Sheet 1"}, {3, "S&heet 3"}}},
      {{{1, "&Sheet 1"}, {2, "Sheet 2"}}},
  };
  // moves is indexed by sheet - 1, so sheet must be 1, 2 or 3; sheet 2, for example, gets buttons
  // to sheets 1 and 3.
  for (const auto& [target, caption] : moves[sheet - 1])
    addMoveButton(QString("cmdSheet%1").arg(target), caption,
                  [this, target = target] { return open(context_, target, this); });
  addExitButton();
  // Menu captions depend on the sheet; the write and print callbacks act on the whole setup
  // record, whichever sheet is shown.
  addEditMenus(
      sheet == 1 ? "&Create ASCII File" : "&Create ASCII Log",
      [this] { return WriteSetupText(context_.state, context_.logs.setup, true, true); },
      sheet == 3 ? "&Print Logs" : "&Print Log",
      [this](ReportSink& sink) { DescribeSetupReport(context_.logs.setup, ReportTarget::Printer, sink); },
      "File Print Complete");

  BusyScope busy(*context.dialogs);
  // Filled only after every box above has been added, because fill runs the fill callbacks
  // registered so far.
  boxes_->fill();
}

SetupEdit* SetupEdit::open(AppContext& context, int sheet, const QWidget* replaced) {
  auto* form = new SetupEdit(context, sheet);
  ShowInPlaceOf(form, replaced);
  return form;
}

// The configuration change date from sheet 1 is the date checked on leaving, on every sheet.
const LogTimeStamp& SetupEdit::editedDate() const { return context_.logs.setup.configChangeTimeStamp; }

// EditWindow reports a failed result and keeps the form open.
FileWriteResult SetupEdit::save() { return WriteSetupUpload(context_.state, context_.logs.setup); }

void SetupEdit::buildSheet1() {
  SetupRecord& r = context_.logs.setup;
  LogTimeStamp& t = r.configChangeTimeStamp;
  auto* grid = new QGridLayout;
  int row = 0;
  auto* heading = new QLabel("Aircraft");
  heading->setStyleSheet("font-weight: bold");
  grid->addWidget(heading, row++, 0);
  // A fixed text, not read from the record.
  addValueRow(grid, row++, "Engine Installation", "EngineInstallation")->setText("PWC");
  const auto codes = InstallationValues(r);
  // codes[k] is paired with kInstallationRows[k], whose first member is the label's object name
  // and second its caption.
  for (std::size_t k = 0; k < kInstallationRows.size(); ++k)
    addValueRow(grid, row++, kInstallationRows[k].second, kInstallationRows[k].first)->setNum(codes[k]);
  // Read-only here: at most the first 8 characters are shown; a shorter number is shown whole.
  addValueRow(grid, row++, "Aircraft No.", "AircraftNo")
      ->setText(FieldText(std::string_view(r.aircraftNumber).substr(0, 8)));

  grid->addWidget(new QLabel("Setup ID"), row, 0);
  // Eight masked positions over a field of kSetupIdWidth bytes; the text is stored on every edit,
  // not on leaving.
  grid->addWidget(boxes_->addMaskedBox("SetupId", 8, SetupRecord::kSetupIdWidth, FieldOf(r.setupId)), row++, 1);
  grid->addWidget(new QLabel("SETUP Config Change Time"), row, 0);
  // Each box is bound to its own field of the timestamp and checked by its own rule when the user
  // leaves it.
  grid->addLayout(BoxRow(boxes_->addNumberBox("Hour", Hour, FieldOf(t.hour)),
                            boxes_->addNumberBox("Minute", Minute, FieldOf(t.minute)),
                            boxes_->addNumberBox("Second", Second, FieldOf(t.second)), ":"),
                  row++, 1);
  grid->addWidget(new QLabel("SETUP Config Change Date (Mo, Da, Yr)"), row, 0);
  grid->addLayout(BoxRow(boxes_->addNumberBox("Month", Month, FieldOf(t.month)),
                            boxes_->addNumberBox("Day", Day, FieldOf(t.day)),
                            boxes_->addNumberBox("Year", Year, FieldOf(t.year)), "/"),
                  row++, 1);

  const auto parts = PartNumberValues(r);
  for (std::size_t k = 0; k < kPartNumberRows.size(); ++k)
    addValueRow(grid, row++, kPartNumberRows[k].second, kPartNumberRows[k].first)->setText(FieldText(*parts[k]));
  // Column 2 takes the spare width, so the caption and value columns keep their natural width.
  grid->setColumnStretch(2, 1);
  body_->addLayout(grid);
}

void SetupEdit::buildConstants(bool doubles) {
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Engine Left"), 0, 1);
  grid->addWidget(new QLabel("Engine Right"), 0, 2);
  // On sheet 2 rule k comes from kFloatConstantRules at the same index, so SheetConstants must
  // list the float constants in that order.
  const std::span<const EngineConstant> constants = SheetConstants(doubles);
  // A nonzero decimals makes the box keep the typed text when accepted instead of showing the
  // stored value again.
  const int decimals = doubles ? 8 : 4;
  int row = 1;
  for (std::size_t k = 0; k < constants.size(); ++k, ++row) {
    const EngineConstant& constant = constants[k];
    const EntryField rule = doubles ? AltConstant : kFloatConstantRules[k];
    grid->addWidget(new QLabel(constant.sheetCaption), row, 0);
    for (std::size_t e = 0; e < 2; ++e) {
      EngineSetup& engine = context_.logs.setup.engines[e];
      // constant.field holds a member pointer; visit picks the member's type so FieldOf reads and
      // writes it as a double, and the accessors refer to the engine inside the shared record.
      const NumberField field = std::visit([&](auto member) { return FieldOf(engine.*member); }, constant.field);
      // The object name is ConstantName of the caption with "_L" or "_R" appended.
      const QString name = ConstantName(constant.sheetCaption) + (e == 0 ? "_L" : "_R");
      // Engine 0 goes in column 1 under "Engine Left", engine 1 in column 2 under "Engine Right".
      grid->addWidget(boxes_->addNumberBox(name, rule, field, decimals), row, static_cast<int>(e) + 1);
    }
  }
  grid->setColumnStretch(3, 1);
  body_->addLayout(grid);
}

}  // namespace tavo::ui
