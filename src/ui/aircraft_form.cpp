/*
 * Runs a modal dialog for choosing the current aircraft: the constructor lists the aircraft
 * database into an editable number box, offers the two engine types and shows the current number
 * and engine. Every edit of the number text goes through CutAircraftNumberText. Ok hands the
 * number, the engine and the list read at opening to ConfirmAircraftSelection, which works on the
 * shared program state. After an accepted or blank-number result the HUSK menu labels are
 * refreshed from that state. reject puts back four fields from the copy taken at construction, and
 * OpenAircraftSelection ties the caller's continuation to the accepted signal.
 */
#include "ui/aircraft_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/shell/aircraft_selection.h"
#include "ui/named_widgets.h"
#include "ui/show_modal.h"
#include "ui/user_level_access.h"
#include "ui/window_rules.h"

namespace tavo {
namespace {

// The HUSK main menu shows the current aircraft number and engine type.
void ShowAircraftOnHuskMenu(const ProgramState& state) {
  // With no such form found the function returns without changing anything; each label is likewise
  // set only when it exists.
  QWidget* husk = FindForm("frmForm2");
  if (!husk) return;
  if (auto* number = husk->findChild<QLabel*>("Label5")) number->setText(QString::fromStdString(state.AircraftNumber));
  if (auto* engine = husk->findChild<QLabel*>("Label7")) engine->setText(QString::fromStdString(state.EngineType));
}
}  // namespace

FrmAircraft::FrmAircraft(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context), before_(context.state) {
  setObjectName("FrmAircraft");
  setWindowTitle("Select Aircraft");
  const ProgramState& state = context_.state;

  numberBox_ = new QComboBox(this);
  numberBox_->setObjectName("Combo1");
  numberBox_->setEditable(true);
  // Enter in the editable box does not add the typed text as a new item, so the list stays exactly
  // the database listing.
  numberBox_->setInsertPolicy(QComboBox::NoInsert);
  numberBox_->setMinimumContentsLength(12);
  engineBox_ = new QComboBox(this);
  engineBox_->setObjectName("Combo2");
  auto* ok = new QPushButton("&Ok", this);
  ok->setObjectName("Command1");

  auto* grid = new QGridLayout(this);
  grid->addWidget(NamedLabel("Label1", "Current Aircraft Number :", this), 0, 0);
  grid->addWidget(MakeValueLabel(NamedLabel("Label5", QString::fromStdString(state.AircraftNumber), this)), 0, 1);
  grid->addWidget(NamedLabel("Label2", "Current Engine Type :", this), 1, 0);
  grid->addWidget(MakeValueLabel(NamedLabel("Label6", QString::fromStdString(state.EngineType), this)), 1, 1);
  grid->addWidget(NamedLabel("Label4", "Aircraft Number", this), 2, 0);
  grid->addWidget(numberBox_, 2, 1);
  grid->addWidget(NamedLabel("Label3", "Engine Type", this), 3, 0);
  grid->addWidget(engineBox_, 3, 1);
  grid->addWidget(ok, 4, 0, 1, 2, Qt::AlignHCenter);

  // Kept so that confirm judges the typed number against the list as it was shown, not against a
  // fresh listing.
  listedEntries_ = ListAircraftDatabase(state.AircraftDbRoot);
  for (const auto& entry : listedEntries_) numberBox_->addItem(QString::fromStdString(entry));
  engineBox_->addItems({"PWC", "TEC"});
  // Any engine type other than "PWC", including an empty one, selects "TEC".
  engineBox_->setCurrentIndex(state.EngineType == "PWC" ? 0 : 1);
  // The number is kept blank-padded to 8; the box shows it without the padding, so that
  // typing starts on an empty box instead of being cut away behind eight blanks.
  numberBox_->setEditText(QString::fromStdString(state.AircraftNumber).trimmed());
  // Selected, so that a number typed replaces the one shown instead of joining it.
  numberBox_->lineEdit()->selectAll();

  // Connected only after the initial text is set, so the shown current number is not passed
  // through the cut.
  connect(numberBox_, &QComboBox::editTextChanged, this, &FrmAircraft::cutNumberText);
  MakeChooserKeys(this, ok);
  connect(ok, &QPushButton::clicked, this, &FrmAircraft::confirm);
}

void FrmAircraft::cutNumberText(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  const std::string cut = CutAircraftNumberText(std::string_view(bytes.constData(), bytes.size()));
  // Writing back only when the byte length changed avoids setting an unchanged text again;
  // setEditText emits editTextChanged, so this slot runs once more on the cut text.
  if (cut.size() != static_cast<std::size_t>(bytes.size())) numberBox_->setEditText(QString::fromStdString(cut));
}

void FrmAircraft::confirm() {
  const QByteArray number = numberBox_->currentText().toUtf8();
  const auto result = ConfirmAircraftSelection(context_.state, number.toStdString(),
                                               engineBox_->currentText().toStdString(), listedEntries_);
  if (result.status == AircraftSelectionStatus::Refused) {
    context_.dialogs->message(result.message, DialogButtons::Ok, DialogIcon::Exclamation);
    return;
  }
  ShowAircraftOnHuskMenu(context_.state);
  // The blank-number case shows a plain message and leaves the form open; a later Esc restores the
  // earlier aircraft through reject.
  if (result.status == AircraftSelectionStatus::BlankNumber) {
    context_.dialogs->message(result.message);
    return;
  }
  accept();
}

void FrmAircraft::reject() {
  ProgramState& state = context_.state;
  // Only these four fields are put back; the rest of the state keeps whatever confirm left in it.
  state.AircraftNumber = before_.AircraftNumber;
  state.AircraftName = before_.AircraftName;
  state.EngineType = before_.EngineType;
  state.AircraftDir = before_.AircraftDir;
  ShowAircraftOnHuskMenu(state);
  QDialog::reject();
}

void OpenAircraftSelection(AppContext& context, QWidget* parent, std::function<void()> then) {
  auto* form = new FrmAircraft(context, parent);
  // The continuation goes to accepted instead of to ShowModalThen, so it runs only when confirm
  // calls accept, never on reject; the form as context ends the connection with the form.
  ShowModalThen(form, {});
  QObject::connect(form, &QDialog::accepted, form, std::move(then));
}

}  // namespace tavo
