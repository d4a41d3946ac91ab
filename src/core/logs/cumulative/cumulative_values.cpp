#include "core/logs/cumulative/cumulative_values.h"

#include "core/logs/common/field_format.h"

namespace tavo {

// The quotient is held as a 32-bit float before the cut, as the shown value always was.
std::string FormatHundredths(std::int32_t hundredths) {
  return FormatDecimals(CutToTwoDecimals(static_cast<float>(hundredths / 100.0)), 2);
}

std::string FormatTenths(std::int32_t tenths) {
  return FormatDecimals(CutToOneDecimal(static_cast<float>(tenths / 10.0)), 1);
}

}  // namespace tavo
