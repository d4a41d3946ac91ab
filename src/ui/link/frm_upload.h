#pragma once
// FrmUpload, "Upload Logs": choose the cumulative or setup log, confirm the warning, and the
// aircraft's upload file goes to the TAVO. After an upload that ran, the result is shown and the
// HUSK main menu comes back; a refused or cancelled upload leaves the screen open for a new
// choice.

#include <QWidget>

#include "ui/app_context.h"

class QPushButton;

namespace tavo {

class FrmUpload : public QWidget {
  Q_OBJECT

 public:
  explicit FrmUpload(AppContext& context, QWidget* parent = nullptr);
  static FrmUpload* open(AppContext& context);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void upload();

  AppContext& context_;
  QPushButton* select_;
  QPushButton* start_;
  QPushButton* exit_;
  bool running_ = false;
  bool finished_ = false;
};

}  // namespace tavo
