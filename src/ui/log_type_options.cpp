/*
 * Builds the six log type radio buttons into the caller's layout, all in one button group owned by
 * `owner`, so a chooser reads the picked type as the group's checked id.
 */
#include "ui/log_type_options.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QRadioButton>

namespace tavo {

QButtonGroup* AddLogTypeOptions(QWidget* owner, QBoxLayout* layout) {
  auto* group = new QButtonGroup(owner);
  const char* captions[] = {"&Data Logs",  "&Exceedance Logs", "&Fault Logs",
                            "&Trend Logs", "&Cumulative Log",  "&Setup Log"};
  // Ids run from 0 to 5 in caption order; for example, "&Fault Logs" gets id 2 and the object name
  // Option1_2.
  for (int index = 0; index < 6; ++index) {
    auto* option = new QRadioButton(captions[index], owner);
    option->setObjectName(QString("Option1_%1").arg(index));
    group->addButton(option, index);
    layout->addWidget(option);
  }
  return group;
}

}  // namespace tavo
