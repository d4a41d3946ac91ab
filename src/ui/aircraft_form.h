#pragma once
// The aircraft selection form FrmAircraft: pick a known aircraft or type a new number, choose
// the engine type; "&Ok" makes it the current aircraft and creates its directories.

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "ui/app_context.h"

class QComboBox;
class QLabel;

namespace tavo {

class FrmAircraft : public QDialog {
  Q_OBJECT

 public:
  FrmAircraft(AppContext& context, QWidget* parent = nullptr);

  // Esc or the close box: the aircraft the program had before the form opened stays current,
  // even after a refused blank number.
  void reject() override;

 private:
  void cutNumberText(const QString& text);
  void confirm();

  AppContext& context_;
  ProgramState before_;  // the program state when the form opened
  std::vector<std::string> listedEntries_;  // the database root as listed when the form opened
  QComboBox* numberBox_;
  QComboBox* engineBox_;
};

// Opens the aircraft selection modally over `parent`; `then` runs when "&Ok" confirmed an
// aircraft. Esc or the close box cancel: the caller stays where it was and nothing changes.
void OpenAircraftSelection(AppContext& context, QWidget* parent, std::function<void()> then);

}  // namespace tavo
