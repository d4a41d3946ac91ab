#include "ui/menu_clock.h"

#include <QLocale>
#include <QTime>
#include <ctime>

#include "core/shell/startup.h"

namespace tavo {

QString ClockDateText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return QString::fromStdString(FormatClockDate(local));
}

QString ClockTimeText() {
  // The system's long time format without its time zone.
  QString format = QLocale::system().timeFormat(QLocale::LongFormat);
  format.remove('t');
  return QLocale::system().toString(QTime::currentTime(), format.trimmed());
}

}  // namespace tavo
