#pragma once
// Texts of the trend and data log fields that follow a rule of their own, shared by the
// views, the text files, the printed reports and the HECTM standard file.

#include <cstdint>
#include <string>
#include <string_view>

namespace tavo {

// The aircraft number field of the reports: the text before any NUL, in 8 characters.
std::string AircraftNumberField(std::string_view field);

// Performance margin: moved 0.049 toward zero, then "0.0" (cut rather than rounded).
float MarginAfterCut(float margin);
std::string FormatMargin(float margin);

// "LEFT" for engine side 0, "RIGHT" for any other value.
std::string_view EngineSideText(std::int16_t engineSide);

// T1 in "0.0", or "Invalid T1" for the marker -32768.0.
std::string T1Text(float t1);

// Pedal position as a plain integer, or "Invalid" for the bit pattern 0x8000.
std::string PedalPositionText(std::int16_t pedalPosition);

// OAT of a one-hertz sample (tenths of a degree) in the shortest general form: 21.5, -3, 0.
float OatDegrees(std::int16_t oatTenths);
std::string OatText(std::int16_t oatTenths);

// Ng and Np are stored in twentieths of a percent.
inline float TwentiethsToPercent(std::int16_t twentieths) { return twentieths / 20.0f; }

}  // namespace tavo
