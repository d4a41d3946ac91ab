#pragma once
// The texts of the menus' clocks: the date as "mmm d yyyy", the time in the system's format.

#include <QString>

namespace tavo {

QString ClockDateText();
QString ClockTimeText();

}  // namespace tavo
