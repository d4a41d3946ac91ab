#pragma once
// The exceedance type table and the values derived from a record by its type: the type
// name and unit, the peak and thresholds divided by the type's divisor, and which engine
// serial numbers apply.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/logs/flight/exceedance_record.h"

namespace tavo {

inline constexpr std::string_view kUnknownExceedanceTypeName = "Unknown XCD Type";
inline constexpr std::string_view kUnknownExceedanceTypeMessage = "Unknown Exceedance Type";
inline constexpr std::string_view kNotApplicable = "NOT APPLICABLE";

struct ExceedanceType {
  std::uint8_t code;
  std::string_view name;
  std::string_view unit;
  int divisor;
  bool showsLeftSerial;
  bool showsRightSerial;
};

// Every known type, in code order.
std::span<const ExceedanceType> ExceedanceTypes();
// The row of `code`, or nullptr for an unknown code.
const ExceedanceType* FindExceedanceType(std::uint8_t code);

struct ExceedanceValues {
  bool knownType = false;
  std::string typeName;         // 16 characters
  std::string unit;             // 5 characters; blanks for an unknown type
  float peak = 0;               // raw / divisor; unscaled for an unknown type
  std::array<float, 4> threshold{};
  std::string leftSerialText;   // 14 characters: serial and two blanks, or NOT APPLICABLE
  std::string rightSerialText;
};

ExceedanceValues DeriveExceedanceValues(const ExceedanceRecord& record);

}  // namespace tavo
