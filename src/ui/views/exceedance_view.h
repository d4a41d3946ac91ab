#pragma once
// The exceedance view, "Display Exceedance Logs": the current exceedance log with its type
// name, unit, scaled peak and thresholds and the engine serial numbers that apply.

#include "ui/views/single_log_view.h"

namespace tavo::ui {

class ExceedanceView : public SingleLogView {
 public:
  explicit ExceedanceView(AppContext& context);
  static LoadResult load(AppContext& context);

 protected:
  void fill(bool hasLog) override;
};

}  // namespace tavo::ui
