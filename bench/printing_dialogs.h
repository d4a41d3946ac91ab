#pragma once
// Dialogs for the benches: every message is printed and answered with Ok; gauges are ignored.

#include <cstdio>
#include <string_view>

#include "core/shell/dialogs.h"

namespace tavo::bench {

class PrintingDialogs : public Dialogs {
 public:
  DialogAnswer message(std::string_view text, DialogButtons, DialogIcon, std::string_view) override {
    std::printf("  message: %.*s\n", static_cast<int>(text.size()), text.data());
    return DialogAnswer::Ok;
  }
  void setBusy(bool) override {}
};

}  // namespace tavo::bench
