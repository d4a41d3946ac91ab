/*
 * Holds the table of known exceedance types and turns a record's raw values into displayable ones.
 * FindExceedanceType looks up a code by linear search. DeriveExceedanceValues uses the match to
 * pick the name, the unit, the divisor for the peak and thresholds, and which engine serials are
 * shown; an unknown code falls back to defaults.
 */
#include "core/logs/flight/exceedance_types.h"

#include <algorithm>

#include "core/logs/common/field_format.h"

namespace tavo {
namespace {

// Short flags that keep the table rows readable: L marks a serial that is shown, N one that is
// not.
constexpr bool L = true;
constexpr bool N = false;

// Each row holds code, name, unit, divisor, whether the left serial is shown, and whether the
// right serial is shown. A code that isn't listed, such as 8, is an unknown type.
constexpr ExceedanceType kTypes[] = {
    {1, "LT ENG EGT", "DEG C", 1, L, N},       {2, "RT ENG EGT", "DEG C", 1, N, L},
    {3, "LT ENG EGT STRT", "DEG C", 1, L, N},  {4, "RT ENG EGT STRT", "DEG C", 1, N, L},
    {5, "LT ENG EGT OEI", "DEG C", 1, L, N},   {6, "RT ENG EGT OEI", "DEG C", 1, N, L},
    {7, "XMSN TQ SPLIT", "%", 1, L, L},        {13, "LT ENG NG", "%", 20, L, N},
    {14, "RT ENG NG", "%", 20, N, L},          {15, "LT ENG NG OEI", "%", 20, L, N},
    {16, "RT ENG NG OEI", "%", 20, N, L},      {25, "LT ENG NP", "%", 20, L, N},
    {26, "RT ENG NP", "%", 20, N, L},          {31, "LT ENG OIL PRES", "%PSI", 1, L, N},
    {32, "RT ENG OIL PRES", "%PSI", 1, N, L},  {41, "LT ENG TQ", "%", 20, L, N},
    {42, "RT ENG TQ", "%", 20, N, L},          {43, "LT ENG TQ OEI", "%", 20, L, N},
    {44, "RT ENG TQ OEI", "%", 20, N, L},      {45, "LT XMSN TQ", "%", 1, L, N},
    {46, "NR OVER SPEED", "%", 1, N, N},       {47, "LT XMSN TQ OEI", "%", 1, L, N},
    {48, "RT XMSN TQ OEI", "%", 1, N, L},      {49, "XMSN PRES LOW", "%PSI", 10, N, N},
    {50, "RT XMSN TQ", "%", 1, N, L},          {53, "HOOK WEIGHT", "LBS", 1, N, N},
};

// A shown serial is padded to 12 characters plus two spaces; a hidden one becomes kNotApplicable.
std::string SerialText(bool shown, const std::string& serial) {
  return shown ? FixedWidth(serial, 12) + "  " : std::string(kNotApplicable);
}

}  // namespace

std::span<const ExceedanceType> ExceedanceTypes() { return kTypes; }

const ExceedanceType* FindExceedanceType(std::uint8_t code) {
  auto it = std::find_if(std::begin(kTypes), std::end(kTypes),
                         [code](const ExceedanceType& t) { return t.code == code; });
  // A null result means the code is not in the table; callers treat that as an unknown type.
  return it == std::end(kTypes) ? nullptr : it;
}

ExceedanceValues DeriveExceedanceValues(const ExceedanceRecord& record) {
  const ExceedanceType* type = FindExceedanceType(record.typeCode);
  ExceedanceValues v;
  v.knownType = type != nullptr;
  // For an unknown code: the unknown-type name padded to 16, an empty unit padded to 5, a divisor
  // of 1, and neither serial shown.
  v.typeName = FixedWidth(type ? type->name : kUnknownExceedanceTypeName, 16);
  v.unit = FixedWidth(type ? type->unit : "", 5);
  const float divisor = static_cast<float>(type ? type->divisor : 1);
  // Division is in float. For code 13 (divisor 20), a raw peak of 2040 gives 102.0; for divisor 1
  // the raw value passes through unchanged.
  v.peak = record.peak / divisor;
  v.threshold = {record.threshold1 / divisor, record.threshold2 / divisor, record.threshold3 / divisor,
                 record.threshold4 / divisor};
  v.leftSerialText = SerialText(type && type->showsLeftSerial, record.leftEngineSerial);
  v.rightSerialText = SerialText(type && type->showsRightSerial, record.rightEngineSerial);
  return v;
}

}  // namespace tavo
