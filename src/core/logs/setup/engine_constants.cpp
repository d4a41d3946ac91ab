/*
 * Defines the table of the 28 engine setup constants. Each entry ties two captions and a display
 * decimal count to a pointer to the EngineSetup member it describes. That pointer is either a
 * float or a double member. EngineSetup::read and write walk this table, so entry order is also
 * the byte order of each engine block. The two functions here read a constant through its pointer
 * and format it with its entry's decimals.
 */
#include "core/logs/setup/engine_constants.h"

#include "core/logs/common/field_format.h"

namespace tavo {

// Constant-initialised, so other files may walk it during their own static initialisation.
constinit const std::array<EngineConstant, 28> kEngineConstants = {{
    {"Max Ng Norm (K2)", "Max Ng Norm (K2)", &EngineSetup::k2, 2},
    {"Ng Cor Factor (K3)", "Ng Cor Factor (K3)", &EngineSetup::k3, 1},
    {"Max EGT Norm (K5)", "Max EGT Norm (K5)", &EngineSetup::k5, 1},
    {"EGT Cor Factor (K6)", "EGT Cor Factor (K6)", &EngineSetup::k6, 1},
    {"Ng Gain Flt Cor (K8)", "Ng Gain Flt Cor (K8)", &EngineSetup::k8, 4},
    {"EGT Gain Flt Cor (K9)", "EGT Gain Flt Cor (K9)", &EngineSetup::k9, 4},
    {"SCQBI", "SCQBI", &EngineSetup::scqbi, 1},
    {"SCQGI", "SCQGI", &EngineSetup::scqgi, 4},
    {"SCMGTT", "SCMGTT", &EngineSetup::scmgtt, 1},
    {"ALT EGT Const (A1)", "ALT EGT CONST (A1)", &EngineSetup::a1, 8},
    {"ALT EGT Const (A2)", "ALT EGT CONST (A2)", &EngineSetup::a2, 8},
    {"ALT EGT Const (A3)", "ALT EGT CONST (A3)", &EngineSetup::a3, 8},
    {"ALT EGT Const (A4)", "ALT EGT CONST (A4)", &EngineSetup::a4, 8},
    {"ALT EGT Const (B1)", "ALT EGT CONST (B1)", &EngineSetup::b1, 8},
    {"ALT EGT Const (B2)", "ALT EGT CONST (B2)", &EngineSetup::b2, 8},
    {"ALT EGT Const (B3)", "ALT EGT CONST (B3)", &EngineSetup::b3, 8},
    {"ALT EGT Const (B4)", "ALT EGT CONST (B4)", &EngineSetup::b4, 8},
    {"ALT EGT Const (C1)", "ALT EGT CONST (C1)", &EngineSetup::c1, 8},
    {"ALT EGT Const (C2)", "ALT EGT CONST (C2)", &EngineSetup::c2, 8},
    {"ALT EGT Const (C3)", "ALT EGT CONST (C3)", &EngineSetup::c3, 8},
    {"ALT EGT Const (C4)", "ALT EGT CONST (C4)", &EngineSetup::c4, 8},
    {"ALT EGT Const (D1)", "ALT EGT CONST (D1)", &EngineSetup::d1, 8},
    {"ALT EGT Const (D2)", "ALT EGT CONST (D2)", &EngineSetup::d2, 8},
    {"ALT EGT Const (D3)", "ALT EGT CONST (D3)", &EngineSetup::d3, 8},
    {"ALT EGT Const (D4)", "ALT EGT CONST (D4)", &EngineSetup::d4, 8},
    {"ALT QIND Const (Q1)", "ALT QIND CONST (Q1)", &EngineSetup::q1, 8},
    {"ALT QIND Const (Q2)", "ALT QIND CONST (Q2)", &EngineSetup::q2, 8},
    {"ALT QIND Const (Q3)", "ALT QIND CONST (Q3)", &EngineSetup::q3, 8},
}};

double EngineConstantValue(const EngineSetup& engine, const EngineConstant& constant) {
  // std::visit picks the float or double member pointer. A float is widened to double exactly, so
  // K8's stored -0.01f becomes about -0.0099999998 here.
  return std::visit([&](auto field) { return static_cast<double>(engine.*field); }, constant.field);
}

std::string FormatEngineConstant(const EngineSetup& engine, const EngineConstant& constant) {
  // Formats with the entry's decimals. K8 uses 4 decimals, so its widened -0.0099999998 is shown
  // as "-0.0100".
  return FormatDecimals(EngineConstantValue(engine, constant), constant.decimals);
}

}  // namespace tavo
