/*
 * Builds the two cumulative edit forms over the shared record context_.logs.cumulative. Each form
 * has a header block (date, time, aircraft number, counts and the engine serial) and, for engine_,
 * a block of module, OEI and part fields. Each box is bound by FieldOf to a field of the record,
 * so boxes_->fill shows the record, edits change it in place, and save writes it through
 * WriteCumulativeUpload. On the right form the header fields other than the serial are labels,
 * filled once by fillHeaderLabels. The move button opens the other engine's form in this one's
 * place.
 */
#include "ui/edit/cumulative_edit.h"

#include "core/logs/common/field_format.h"
#include "core/logs/cumulative/cumulative_report.h"
#include "core/logs/cumulative/cumulative_text.h"
#include "core/logs/cumulative/cumulative_upload.h"
#include "core/logs/cumulative/cumulative_values.h"
#include "ui/window_rules.h"

namespace tavo::ui {
using enum EntryField;

CumulativeEdit::CumulativeEdit(AppContext& context, int engine)
    : EditWindow(context, engine == 0 ? "FrmEdCum" : "FrmEdCum2",
                 engine == 0 ? "Cumulative Log Edit Screen (Left Engine)"
                             : "Cumulative Log Edit Screen (Right Engine)"),
      engine_(engine) {
  // Columns 0 to 5 hold a caption and up to five values. Column 6 stretches, which keeps them
  // packed to the left.
  auto* grid = new QGridLayout;
  buildHeader(grid);
  // The header uses rows 0 to 7: date, time, aircraft number, the four counts in rows 3 to 6, and
  // the serial in row 7. The engine block starts below it.
  buildEngine(grid, 8);
  grid->setColumnStretch(6, 1);
  body_->addLayout(grid);
  body_->addStretch();

  buttons_->addStretch();
  // Maps 0 to 1 and 1 to 0.
  const int other = 1 - engine;
  addMoveButton(engine == 0 ? "cmdRightEngine" : "cmdLeftEngine", engine == 0 ? "&Right Engine" : "&Left   Engine",
                [this, other] { return open(context_, other, this); });
  addExitButton();
  // Both engines write and print the whole cumulative record; only the menu entry text differs.
  addEditMenus(
      engine == 0 ? "&Create ASCII File" : "&Create ASCII Log",
      [this] { return WriteCumulativeText(context_.state, context_.logs.cumulative, true, true); }, "&Print Log",
      [this](ReportSink& sink) { DescribeCumulativeReport(context_.logs.cumulative, ReportTarget::Printer, sink); },
      "Print Complete");

  // fill runs after every box has been added. The right form then fills its header labels, which
  // are not boxes.
  BusyScope busy(*context.dialogs);
  boxes_->fill();
  if (engine_ == 1) fillHeaderLabels();
}

CumulativeEdit* CumulativeEdit::open(AppContext& context, int engine, const QWidget* replaced) {
  auto* form = new CumulativeEdit(context, engine);
  ShowInPlaceOf(form, replaced);
  return form;
}

const LogTimeStamp& CumulativeEdit::editedDate() const { return context_.logs.cumulative.timeStamp; }

FileWriteResult CumulativeEdit::save() { return WriteCumulativeUpload(context_.state, context_.logs.cumulative); }

void CumulativeEdit::buildHeader(QGridLayout* grid) {
  CumulativeRecord& r = context_.logs.cumulative;
  LogTimeStamp& t = r.timeStamp;
  const bool left = engine_ == 0;
  // The left form edits the header; the right form shows it.
  const auto header = [&](const char* name, EntryField rule, NumberField field) -> QWidget* {
    if (left) return boxes_->addNumberBox(name, rule, std::move(field));
    return valueLabel(name, 4);
  };
  grid->addWidget(new QLabel("Date (mon/day/yr)"), 0, 0);
  grid->addLayout(BoxRow(header("Month", Month, FieldOf(t.month)), header("Day", Day, FieldOf(t.day)),
                            header("Year", Year, FieldOf(t.year)), "/"),
                  0, 1, 1, 3);
  grid->addWidget(new QLabel("Time (hr:min:sec)"), 1, 0);
  grid->addLayout(BoxRow(header("Hour", Hour, FieldOf(t.hour)), header("Minute", Minute, FieldOf(t.minute)),
                            header("Second", Second, FieldOf(t.second)), ":"),
                  1, 1, 1, 3);
  grid->addWidget(new QLabel("Aircraft No."), 2, 0);
  grid->addWidget(left ? static_cast<QWidget*>(boxes_->addMaskedBox("AircraftNo", 8, CumulativeRecord::kTextWidth,
                                                                      FieldOf(r.aircraftNumber)))
                       : valueLabel("AircraftNo"),
                  2, 1, 1, 2);
  // Captions, object names, entry rules and bound fields of the four counts, placed in rows 3 to
  // 6.
  const struct {
    const char* caption;
    const char* name;
    EntryField rule;
    NumberField field;
  } counts[] = {{"Number of Flights", "NumberOfFlights", NumberOfFlights, FieldOf(r.numberOfFlights)},
                {"Total Flight Time", "TotalFlightTime", TotalFlightTime, FieldOf(r.totalFlightTime)},
                {"Last Flight Time", "LastFlightTime", LastFlightTime, FieldOf(r.lastFlightTime)},
                {"Xmsn Chip Burn Cnts", "ChipBurnCount", ChipBurnCount, FieldOf(r.chipBurnCount)}};
  int row = 3;
  for (const auto& count : counts) {
    grid->addWidget(new QLabel(count.caption), row, 0);
    grid->addWidget(header(count.name, count.rule, count.field), row++, 1, 1, 2);
  }
  // The engine serial is an editable box on both forms, bound to this engine's entry.
  grid->addWidget(new QLabel(left ? "Left Engine:   Serial Number" : "Right Engine: Serial Number"), row, 0);
  const auto i = static_cast<std::size_t>(engine_);
  grid->addWidget(boxes_->addMaskedBox("EngineSerial", 12, CumulativeRecord::kTextWidth, FieldOf(r.engineSerial[i])),
                  row, 1, 1, 2);
}

void CumulativeEdit::buildEngine(QGridLayout* grid, int row) {
  CumulativeRecord& r = context_.logs.cumulative;
  const auto i = static_cast<std::size_t>(engine_);
  EngineCumulative& e = r.engines[i];
  const auto serial = [&](const QString& name, std::string& field) {
    return boxes_->addMaskedBox(name, 12, CumulativeRecord::kTextWidth, FieldOf(field));
  };
  const char* headings[] = {"Serial Number", "Accum SSO", "Accum FSO", "Accum TSO", "Accum TSN"};
  // Each module takes three rows: its caption, the column headings and its boxes. With row 8
  // passed in, these are rows 8 to 13.
  const struct {
    const char* caption;
    const char* name;
    // The reference members bind straight to the record, so the boxes built from them edit it in
    // place.
    std::string& serial;
    std::int16_t& sso;
    std::int16_t& fso;
    std::int32_t& tso;
    std::int32_t& tsn;
  } modules[] = {
      {"Gear Box Module:", "GearBox", r.gearBoxSerial[i], e.gearBoxSsoCount, e.gearBoxFsoCount, e.gearBoxTsoTime,
       e.gearBoxTsnTime},
      {"Power Module:", "PowerModule", r.powerModuleSerial[i], e.powerModuleSsoCount, e.powerModuleFsoCount,
       e.powerModuleTsoTime, e.powerModuleTsnTime},
  };
  for (const auto& m : modules) {
    grid->addWidget(new QLabel(m.caption), row++, 0);
    for (int c = 0; c < 5; ++c) grid->addWidget(new QLabel(headings[c]), row, c + 1);
    ++row;
    // Object names join the module name and a suffix, for example "GearBoxSso".
    const QString name = m.name;
    grid->addWidget(serial(name + "Serial", m.serial), row, 1);
    grid->addWidget(boxes_->addNumberBox(name + "Sso", SsoCount, FieldOf(m.sso)), row, 2);
    grid->addWidget(boxes_->addNumberBox(name + "Fso", FsoCount, FieldOf(m.fso)), row, 3);
    grid->addWidget(boxes_->addNumberBox(name + "Tso", TsoTime, FieldOf(m.tso)), row, 4);
    grid->addWidget(boxes_->addNumberBox(name + "Tsn", TsnTime, FieldOf(m.tsn)), row, 5);
    ++row;
  }
  grid->addWidget(new QLabel("2.5 OEI Excruns"), row, 0);
  grid->addWidget(boxes_->addNumberBox("OeiExcruns", OeiExcruns, FieldOf(e.oeiExcrunCount)), row++, 1);
  grid->addWidget(new QLabel("Total Time 2.5 OEI"), row, 0);
  grid->addWidget(boxes_->addNumberBox("OeiTotalTime", OeiTotalTime, FieldOf(e.oeiTotalTime)), row++, 1);

  // After the two OEI rows, these headings head the three part rows below them.
  grid->addWidget(new QLabel("Serial No."), row, 1);
  grid->addWidget(new QLabel("Total Cycles\nAccum'd"), row, 2);
  grid->addWidget(new QLabel("Total Hours\nAccum'd"), row, 3);
  ++row;
  const struct {
    const char* caption;
    const char* name;
    std::string& serial;
    std::int16_t& cycles;
    std::int32_t& hours;
  } parts[] = {
      {"Impeller, Centrfgl", "Impeller", r.impellerSerial[i], e.impellerCycles, e.impellerHours},
      {"Disk Comp Turb", "DiskCompTurb", r.diskCompTurbSerial[i], e.diskCompTurbCycles, e.diskCompTurbHours},
      {"Disk Power Turb", "DiskPowerTurb", r.diskPowerTurbSerial[i], e.diskPowerTurbCycles, e.diskPowerTurbHours},
  };
  for (const auto& p : parts) {
    const QString name = p.name;
    grid->addWidget(new QLabel(p.caption), row, 0);
    grid->addWidget(serial(name + "Serial", p.serial), row, 1);
    grid->addWidget(boxes_->addNumberBox(name + "Cycles", PartCycles, FieldOf(p.cycles)), row, 2);
    grid->addWidget(boxes_->addNumberBox(name + "Hours", PartHours, FieldOf(p.hours)), row, 3);
    ++row;
  }
}

// Sets each header label found by its object name from buildHeader. Dates and times are shown as
// two digits, and the flight times in hundredths.
void CumulativeEdit::fillHeaderLabels() {
  const CumulativeRecord& r = context_.logs.cumulative;
  const LogTimeStamp& t = r.timeStamp;
  const auto set = [this](const char* name, const std::string& text) {
    findChild<QLabel*>(name)->setText(QString::fromStdString(text));
  };
  set("Month", FormatTwoDigits(t.month));
  set("Day", FormatTwoDigits(t.day));
  set("Year", FormatTwoDigits(t.year));
  set("Hour", FormatTwoDigits(t.hour));
  set("Minute", FormatTwoDigits(t.minute));
  set("Second", FormatTwoDigits(t.second));
  findChild<QLabel*>("AircraftNo")->setText(FieldText(r.aircraftNumber));
  set("NumberOfFlights", std::to_string(r.numberOfFlights));
  set("TotalFlightTime", FormatHundredths(r.totalFlightTime));
  set("LastFlightTime", FormatHundredths(r.lastFlightTime));
  set("ChipBurnCount", std::to_string(r.chipBurnCount));
}

}  // namespace tavo::ui
