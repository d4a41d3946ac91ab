#pragma once
// The values of a cumulative log created on the ground.

#include "core/logs/cumulative/cumulative_record.h"

namespace tavo {

// Blank markers in every text field ("XXXXXXXX" and four blanks for the aircraft number),
// the time stamp Jan 1 1996 1:59:59, every count and time 0.
CumulativeRecord NewCumulativeRecord();

}  // namespace tavo
