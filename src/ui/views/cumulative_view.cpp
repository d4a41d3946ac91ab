/*
 * Builds one cumulative log window per engine and fills it from context_.logs.cumulative, without
 * reading any file. Each value is a label made by addValueRow or valueLabel under an object name,
 * and fill() later finds it by that name. The names in the constructor and in fill() must
 * therefore match exactly. Record-wide fields appear in both views; per-engine fields come from
 * engines[engine] and the per-engine serial arrays. The switch button opens the other engine's
 * view in this one's place, while the file and print entries work on the whole record.
 */
#include "ui/views/cumulative_view.h"

#include "core/logs/common/field_format.h"
#include "core/logs/cumulative/cumulative_report.h"
#include "core/logs/cumulative/cumulative_text.h"
#include "core/logs/cumulative/cumulative_values.h"
#include "ui/window_rules.h"

namespace tavo::ui {

// 0 gives the left engine's object name and caption; any other value gives the right's.
CumulativeView::CumulativeView(AppContext& context, int engine)
    : LogWindow(context, engine == 0 ? "FrmCumDis" : "frm_Cum_R",
                engine == 0 ? "Cumulative Log Display (Left Engine)"
                            : "Cumulative Log Display (Right Engine)"),
      engine_(engine) {
  auto* header = new QGridLayout;
  addValueRow(header, 0, "Date", "Date");
  addTimeRow(header, 1, "Time", "Time");
  addValueRow(header, 2, "Aircraft No.", "AircraftNo");
  addValueRow(header, 3, "Number of Flights", "NumberOfFlights");
  addValueRow(header, 4, "Total Flight Time", "TotalFlightTime");
  addValueRow(header, 5, "Last Flight Time", "LastFlightTime");
  addValueRow(header, 6, "Xmsn Chip Burn Cnts", "ChipBurnCount");
  addValueRow(header, 7, engine == 0 ? "Left Engine:   Serial Number" : "Right Engine: Serial Number",
              "EngineSerial");
  header->setColumnStretch(2, 1);
  body_->addLayout(header);

  auto* modules = new QGridLayout;
  const char* headings[] = {"Serial Number", "Accum SSO", "Accum FSO", "Accum TSO", "Accum TSN"};
  const char* fields[] = {"Serial", "Sso", "Fso", "Tso", "Tsn"};
  int row = 0;
  // Each module uses three rows: its title alone, then five headings, then five value labels named
  // module plus field, such as "GearBoxTso".
  for (const char* module : {"GearBox", "PowerModule"}) {
    modules->addWidget(new QLabel(QString(module) == "GearBox" ? "Gear Box Module:" : "Power Module:"), row++, 0);
    for (int c = 0; c < 5; ++c) modules->addWidget(new QLabel(headings[c]), row, c + 1);
    ++row;
    for (int c = 0; c < 5; ++c) modules->addWidget(valueLabel(QString(module) + fields[c]), row, c + 1);
    ++row;
  }
  // Rows carry on after the two module blocks, which use rows 0 to 5. So the OEI rows are 6 and 7,
  // the part headings are row 8 and the parts are rows 9 to 11.
  addValueRow(modules, row++, "2.5 OEI Excruns", "OeiExcruns");
  addValueRow(modules, row++, "Total Time 2.5 OEI", "OeiTotalTime");
  modules->addWidget(new QLabel("Serial No."), row, 1);
  modules->addWidget(new QLabel("Total Cycles\nAccum'd"), row, 2);
  modules->addWidget(new QLabel("Total Hours\nAccum'd"), row, 3);
  ++row;
  const char* parts[] = {"Impeller", "DiskCompTurb", "DiskPowerTurb"};
  const char* partCaptions[] = {"Impeller, Centrfgl", "Disk Comp Turb", "Disk Power Turb"};
  for (int p = 0; p < 3; ++p, ++row) {
    modules->addWidget(new QLabel(partCaptions[p]), row, 0);
    modules->addWidget(valueLabel(QString(parts[p]) + "Serial"), row, 1);
    modules->addWidget(valueLabel(QString(parts[p]) + "Cycles"), row, 2);
    modules->addWidget(valueLabel(QString(parts[p]) + "Hours"), row, 3);
  }
  body_->addLayout(modules);
  body_->addStretch();

  buttons_->addStretch();
  // other is 1 for engine 0 and 0 for engine 1.
  const int other = 1 - engine;
  addButton(engine == 0 ? "cmdRightEngine" : "cmdLeftEngine", engine == 0 ? "&Right Engine" : "&Left Engine",
            [this, other] {
              // The new view takes this window's place first; then this view is passed to
              // closeForOtherView.
              open(context_, other, this);
              closeForOtherView();
            });
  addExitButton();
  addMenus(
      "&Create ASCII File",
      [this] { return WriteCumulativeText(context_.state, context_.logs.cumulative, true, true); },
      "&Print Log",
      [this](ReportSink& sink) { DescribeCumulativeReport(context_.logs.cumulative, ReportTarget::Printer, sink); });
  fill();
}

CumulativeView* CumulativeView::open(AppContext& context, int engine, const QWidget* replaced) {
  auto* view = new CumulativeView(context, engine);
  ShowInPlaceOf(view, replaced);
  return view;
}

// Returns null for a name the constructor did not create. fill() uses the result unchecked, so
// every name used there needs a matching label.
QLabel* CumulativeView::value(const char* name) const { return findChild<QLabel*>(name); }

void CumulativeView::fill() {
  BusyScope busy(*context_.dialogs);
  const CumulativeRecord& r = context_.logs.cumulative;
  const EngineCumulative& e = r.engines[static_cast<std::size_t>(engine_)];
  // e and i both select this engine: e for its counts and times, i for the serial arrays indexed
  // by engine.
  const auto i = static_cast<std::size_t>(engine_);
  const auto text = [](const std::string& s) { return QString::fromStdString(s); };
  value("Date")->setText(text(FormatLogDate(r.timeStamp)));
  // Time is a TimeLabels widget rather than a QLabel, so it is looked up as that type.
  findChild<TimeLabels*>("Time")->setTime(r.timeStamp.hour, r.timeStamp.minute, r.timeStamp.second);
  // Only the first 8 characters of the aircraft number are shown; a shorter number is shown whole.
  value("AircraftNo")->setText(FieldText(std::string_view(r.aircraftNumber).substr(0, 8)));
  value("NumberOfFlights")->setNum(r.numberOfFlights);
  // Times are formatted to hundredths, except the OEI total, which is formatted to tenths.
  value("TotalFlightTime")->setText(text(FormatHundredths(r.totalFlightTime)));
  value("LastFlightTime")->setText(text(FormatHundredths(r.lastFlightTime)));
  value("ChipBurnCount")->setNum(r.chipBurnCount);
  value("EngineSerial")->setText(FieldText(r.engineSerial[i]));
  value("GearBoxSerial")->setText(FieldText(r.gearBoxSerial[i]));
  value("GearBoxSso")->setNum(e.gearBoxSsoCount);
  value("GearBoxFso")->setNum(e.gearBoxFsoCount);
  value("GearBoxTso")->setText(text(FormatHundredths(e.gearBoxTsoTime)));
  value("GearBoxTsn")->setText(text(FormatHundredths(e.gearBoxTsnTime)));
  value("PowerModuleSerial")->setText(FieldText(r.powerModuleSerial[i]));
  value("PowerModuleSso")->setNum(e.powerModuleSsoCount);
  value("PowerModuleFso")->setNum(e.powerModuleFsoCount);
  value("PowerModuleTso")->setText(text(FormatHundredths(e.powerModuleTsoTime)));
  value("PowerModuleTsn")->setText(text(FormatHundredths(e.powerModuleTsnTime)));
  value("OeiExcruns")->setNum(e.oeiExcrunCount);
  value("OeiTotalTime")->setText(text(FormatTenths(e.oeiTotalTime)));
  value("ImpellerSerial")->setText(FieldText(r.impellerSerial[i]));
  value("ImpellerCycles")->setNum(e.impellerCycles);
  value("ImpellerHours")->setText(text(FormatHundredths(e.impellerHours)));
  value("DiskCompTurbSerial")->setText(FieldText(r.diskCompTurbSerial[i]));
  value("DiskCompTurbCycles")->setNum(e.diskCompTurbCycles);
  value("DiskCompTurbHours")->setText(text(FormatHundredths(e.diskCompTurbHours)));
  value("DiskPowerTurbSerial")->setText(FieldText(r.diskPowerTurbSerial[i]));
  value("DiskPowerTurbCycles")->setNum(e.diskPowerTurbCycles);
  value("DiskPowerTurbHours")->setText(text(FormatHundredths(e.diskPowerTurbHours)));
}

}  // namespace tavo::ui
