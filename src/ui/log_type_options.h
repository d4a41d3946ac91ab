#pragma once
// The six log type options of the choosers ("&Data Logs" ... "&Setup Log"), named Option1_0
// to Option1_5; the group's id of an option is its index.

class QBoxLayout;
class QButtonGroup;
class QWidget;

namespace tavo {

QButtonGroup* AddLogTypeOptions(QWidget* owner, QBoxLayout* layout);

}  // namespace tavo
