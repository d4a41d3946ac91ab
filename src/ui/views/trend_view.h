#pragma once
// The trend view, "Display Trend Logs": one engine trend snapshot with its margins.

#include "ui/views/single_log_view.h"

namespace tavo::ui {

class TrendView : public SingleLogView {
 public:
  explicit TrendView(AppContext& context);
  static LoadResult load(AppContext& context);

 protected:
  void fill(bool hasLog) override;
};

}  // namespace tavo::ui
