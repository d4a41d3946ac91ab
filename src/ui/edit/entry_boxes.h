#pragma once
// The entry boxes of an edit form and the check that runs whenever the user leaves one.
// A number box is checked by its entry rule on focus-out (an event filter, because
// editingFinished does not fire for an unchanged text): an accepted value goes into the
// record at once, a refused one puts the stored value back and returns the focus to the box.
// A box the user has not typed into is not checked, so passing through it never changes the
// record. Masked boxes (serial numbers, aircraft number, setup ID) show "_" in empty
// positions and store their text on every edit.

#include <QHBoxLayout>
#include <QLineEdit>
#include <QObject>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/logs/common/entry_rules.h"
#include "core/shell/dialogs.h"

namespace tavo::ui {

// Reads and writes one record field as a number (scaled as it is stored).
struct NumberField {
  std::function<double()> get;
  std::function<void(double)> set;
};

template <class T>
NumberField FieldOf(T& field) {
  return {[&field] { return static_cast<double>(field); }, [&field](double v) { field = static_cast<T>(v); }};
}

struct TextField {
  std::function<std::string()> get;
  std::function<void(const std::string&)> set;
};

inline TextField FieldOf(std::string& field) {
  return {[&field] { return field; }, [&field](const std::string& v) { field = v; }};
}

// Three boxes (or labels) in a row with a separator between them: month "/" day "/" year.
QHBoxLayout* BoxRow(QWidget* first, QWidget* second, QWidget* third, const QString& separator);

class TypedLength;

class EntryBoxes : public QObject {
 public:
  EntryBoxes(QWidget* form, Dialogs& dialogs);

  // A box checked by `rule` when left. `decimals` is the pattern of a setup constant, whose
  // box keeps the typed text when accepted; the other boxes show the stored value again.
  QLineEdit* addNumberBox(const QString& objectName, EntryField rule, NumberField field, int decimals = 0);
  // A masked box of `positions` for a text field of `width` bytes. `edited` runs after each
  // stored edit.
  QLineEdit* addMaskedBox(const QString& objectName, int positions, std::size_t width, TextField field,
                          std::function<void()> edited = {});

  // Shows every box's stored value.
  void fill();
  // Checks the box that has the focus, as leaving it would; false when its entry is refused.
  bool checkFocusedBox();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct NumberBox {
    EntryField rule;
    NumberField field;
    int decimals;
    TypedLength* limit;  // the box's length limit; null for none
  };
  bool check(QLineEdit* box);
  void show(QLineEdit* box, const NumberBox& number, EntryShown when);

  QWidget* form_;
  Dialogs& dialogs_;
  std::map<QLineEdit*, NumberBox> numbers_;
  std::vector<std::function<void()>> fills_;
  bool checking_ = false;
};

}  // namespace tavo::ui
