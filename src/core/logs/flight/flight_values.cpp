/*
 * Formats the trend and data log fields that have rules of their own: the NUL-cut aircraft number,
 * margins cut to one decimal, the engine side, the invalid markers of T1 and pedal position, and
 * OAT from tenths of a degree.
 */
#include "core/logs/flight/flight_values.h"

#include "core/logs/common/field_format.h"
#include "core/logs/flight/data_log_record.h"
#include "core/logs/flight/trend_record.h"

namespace tavo {

std::string AircraftNumberField(std::string_view field) { return FixedWidth(TextBeforeNul(field), 8); }

float MarginAfterCut(float margin) { return CutToOneDecimal(margin); }

std::string FormatMargin(float margin) { return FormatDecimals(MarginAfterCut(margin), 1); }

std::string_view EngineSideText(std::int16_t engineSide) { return engineSide == 0 ? "LEFT" : "RIGHT"; }

// An exact float comparison: only the marker -32768.0 itself reads as invalid.
std::string T1Text(float t1) { return t1 == TrendRecord::kInvalidT1 ? "Invalid T1" : FormatDecimals(t1, 1); }

std::string PedalPositionText(std::int16_t pedalPosition) {
  return pedalPosition == OneHertzSample::kInvalidPedalPosition ? "Invalid" : std::to_string(pedalPosition);
}

// For example, 215 gives 21.5 and -30 gives -3.0, which OatText shows as -3.
float OatDegrees(std::int16_t oatTenths) { return oatTenths / 10.0f; }

std::string OatText(std::int16_t oatTenths) { return FormatGeneralNumber(OatDegrees(oatTenths)); }

}  // namespace tavo
