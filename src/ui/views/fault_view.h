#pragma once
// The fault view, "Display Fault Logs": each fault word as the numbers of its set bits in
// a row of sixteen cells.

#include "ui/views/single_log_view.h"

namespace tavo::ui {

class FaultView : public SingleLogView {
 public:
  explicit FaultView(AppContext& context);
  static LoadResult load(AppContext& context);

  // The text of cell `cell` (0 .. 15) of the row of fault word `word` ("TavoFault1", ...).
  QString cellText(const QString& word, int cell) const;

 protected:
  void fill(bool hasLog) override;
};

}  // namespace tavo::ui
