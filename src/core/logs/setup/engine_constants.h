#pragma once
// The 28 constants of an engine's setup in stored order, with their captions and the number
// of decimals they are shown with. The setup sheets, the setup report and the edit sheets
// walk this one table.

#include <array>
#include <string>
#include <variant>

#include "core/logs/setup/setup_record.h"

namespace tavo {

struct EngineConstant {
  const char* sheetCaption;   // on the setup sheets: "ALT EGT Const (A1)"
  const char* reportCaption;  // in setup.txt and on paper: "ALT EGT CONST (A1)"
  std::variant<float EngineSetup::*, double EngineSetup::*> field;  // float32 K2..SCMGTT, float64 A1..Q3
  int decimals;               // display pattern: 1 "0.0", 2 "0.00", 4 "0.0000", 8 "0.00000000"
};

inline constexpr std::size_t kFloatConstantCount = 9;  // K2 to SCMGTT, the first in the table
extern const std::array<EngineConstant, 28> kEngineConstants;

double EngineConstantValue(const EngineSetup& engine, const EngineConstant& constant);

// The stored value with the constant's pattern, neither scaled nor cut: K8 -0.01 -> "-0.0100".
std::string FormatEngineConstant(const EngineSetup& engine, const EngineConstant& constant);

}  // namespace tavo
