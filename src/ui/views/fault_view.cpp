/*
 * Shows one fault log as a header of values followed by fifteen fault words, each laid out as a
 * row of sixteen cells. The three WordRow tables drive both the constructor, which creates the
 * cells, and `fill`, which writes them. Because both walk the tables in the same order, every cell
 * name the constructor makes is the name `fill` looks up. `fill` expands each word of the current
 * FaultRecord with ExpandFaultBits and puts element c of the result into cell c. cellText reads a
 * cell back by the same name.
 */
#include "ui/views/fault_view.h"

#include <array>

#include "core/logs/common/field_format.h"
#include "core/logs/flight/flight_text_files.h"
#include "core/logs/flight/flight_reports.h"
#include "core/logs/flight/fault_bits.h"
#include "core/logs/flight/flight_log_loaders.h"

namespace tavo::ui {
namespace {

// There is one cell per bit of a 16-bit word, indexed 0 .. 15 into the ExpandFaultBits result.
constexpr int kCells = 16;

// `name` is the object-name prefix for the row's cells, `caption` is the row's label, and `word`
// is a pointer to member that selects which FaultRecord field the row reads through r.*w.word.
struct WordRow {
  const char* name;
  const char* caption;
  std::uint16_t FaultRecord::*word;
};

// In the order shown: the unit, aircraft, sensor and BMS words, then each engine's EEC words.
constexpr std::array<WordRow, 5> kSystemWords{{
    {"TavoFault1", "TAVO Fault1:", &FaultRecord::tavoFault1},
    {"TavoFault2", "TAVO Fault2:", &FaultRecord::tavoFault2},
    {"AircraftFault", "Aircraft Fault:", &FaultRecord::aircraftFault},
    {"SensorFault", "Sensor Fault:", &FaultRecord::sensorFault},
    {"BmsFault", "BMS Fault:", &FaultRecord::bmsFault},
}};
constexpr std::array<WordRow, 5> kLeftEecWords{{
    {"LeftDscwd1", "DSCWD1:", &FaultRecord::leftDscwd1},
    {"LeftNcfur1", "NCFUR1:", &FaultRecord::leftNcfur1},
    {"LeftNcfur2", "NCFUR2:", &FaultRecord::leftNcfur2},
    {"LeftNcfur3", "NCFUR3:", &FaultRecord::leftNcfur3},
    {"LeftCfur1", "CFUR1:", &FaultRecord::leftCfur1},
}};
constexpr std::array<WordRow, 5> kRightEecWords{{
    {"RightDscwd1", "DSCWD1:", &FaultRecord::rightDscwd1},
    {"RightNcfur1", "NCFUR1:", &FaultRecord::rightNcfur1},
    {"RightNcfur2", "NCFUR2:", &FaultRecord::rightNcfur2},
    {"RightNcfur3", "NCFUR3:", &FaultRecord::rightNcfur3},
    {"RightCfur1", "CFUR1:", &FaultRecord::rightCfur1},
}};

// For example, word "TavoFault1" and cell 3 give "TavoFault1_3".
QString CellName(const QString& word, int cell) { return QString("%1_%2").arg(word).arg(cell); }

}  // namespace

FaultView::FaultView(AppContext& context)
    : SingleLogView(context, "FrmFault", "Display Fault Logs",
                    {"fault", &ProgramState::FaultLogPath, &ProgramState::FaultLogCount, &ProgramState::FaultLogNumber, &load}) {
  auto* header = new QGridLayout;
  int row = 0;
  addValueRow(header, row++, "Fault Log Number", "LogNumber");
  addValueRow(header, row++, "Aircraft No.", "AircraftNo");
  addValueRow(header, row++, "Engine Left S/N", "LeftSerial");
  addValueRow(header, row++, "Engine Right S/N", "RightSerial");
  addValueRow(header, row++, "Date", "Date");
  addTimeRow(header, row++, "Time", "Time");
  // Column 2 takes the spare width, so the header captions and values stay together on the left.
  header->setColumnStretch(2, 1);
  body_->addLayout(header);

  auto* words = new QGridLayout;
  // Narrow spacing keeps the sixteen cells of a row close together.
  words->setHorizontalSpacing(2);
  row = 0;
  // The lambda captures `row` by reference, so successive calls and the heading lines between them
  // all continue from one running row counter.
  const auto addWords = [&](const std::array<WordRow, 5>& list) {
    for (const auto& w : list) {
      words->addWidget(new QLabel(w.caption), row, 0);
      for (int c = 0; c < kCells; ++c) {
        // Each cell keeps room for three digits while empty, so a row does not change width when a
        // log is filled in.
        QLabel* cell = valueLabel(CellName(w.name, c), 3);
        cell->setAlignment(Qt::AlignCenter);
        words->addWidget(cell, row, c + 1);
      }
      ++row;
    }
  };
  addWords(kSystemWords);
  // The heading spans four columns and consumes a row of its own, so the engine's words start on
  // the row below it.
  words->addWidget(new QLabel("Left Engine EEC Faults"), row++, 0, 1, 4);
  addWords(kLeftEecWords);
  words->addWidget(new QLabel("Right Engine EEC Faults"), row++, 0, 1, 4);
  addWords(kRightEecWords);
  // Column 17 lies past the caption column 0 and the cells in 1 .. 16, so it absorbs the extra
  // width.
  words->setColumnStretch(kCells + 1, 1);
  body_->addLayout(words);
  body_->addStretch();

  addExitButton();
  addMenus(
      "&Create ASCII Log",
      [this] { return WriteFaultText(context_.state, *context_.dialogs, context_.logs.fault, true, true); },
      "&Print Log",
      [this](ReportSink& sink) { DescribeFaultReport(context_.logs.fault, logNumber(), ReportTarget::Printer, sink); });
  refresh();
}

LoadResult FaultView::load(AppContext& context) {
  return LoadFaultLog(context.state, *context.dialogs, context.logs.fault);
}

// `word` must be one of the table names and `cell` must be 0 .. 15, otherwise value() is asked for
// a label that was never created.
QString FaultView::cellText(const QString& word, int cell) const { return value(CellName(word, cell))->text(); }

void FaultView::fill(bool hasLog) {
  if (!hasLog) return clearValues();
  const FaultRecord& r = context_.logs.fault;
  value("LogNumber")->setNum(logNumber());
  value("AircraftNo")->setText(FieldText(std::string_view(r.aircraftNumber).substr(0, 8)));
  value("LeftSerial")->setText(FieldText(r.leftEngineSerial));
  value("RightSerial")->setText(FieldText(r.rightEngineSerial));
  value("Date")->setText(QString::fromStdString(FormatLogDate(r.time)));
  findChild<TimeLabels*>("Time")->setTime(r.time.hour, r.time.minute, r.time.second);
  // These are the same three tables, in the same order, that the constructor used to create the
  // cells.
  for (const auto* list : {&kSystemWords, &kLeftEecWords, &kRightEecWords})
    for (const auto& w : *list) {
      const FaultBitList bits = ExpandFaultBits(r.*w.word);
      for (int c = 0; c < kCells; ++c)
        value(CellName(w.name, c))->setText(QString::fromStdString(bits[static_cast<std::size_t>(c)]));
    }
}

}  // namespace tavo::ui
