#pragma once
// FrmDownload, "Download Logs": all logs or one chosen type, fetched from the TAVO into the
// current aircraft with a gauge per type, the logs received of each, the time elapsed and an
// estimate of the time left. "S&top" ends the download at once: the type being received is
// left to the unit. When the download has run, or on "E&xit", the HUSK main menu comes back.

#include <QWidget>
#include <array>
#include <memory>

#include "core/link/download_progress.h"
#include "ui/app_context.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace tavo {

class LinkSession;

class FrmDownload : public QWidget {
  Q_OBJECT

 public:
  explicit FrmDownload(AppContext& context, QWidget* parent = nullptr);
  // Opens the form centred over the form in front (the HUSK main menu's target).
  static FrmDownload* open(AppContext& context);

  bool running() const { return session_ != nullptr; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  class GaugeDialogs;

  void download();
  void showGauge(std::string_view gauge, double percent);
  void showTimes();
  void setButtonsEnabled(bool enabled);

  AppContext& context_;
  std::array<QProgressBar*, 6> gauges_{};
  std::array<QLabel*, 6> counts_{};
  QLabel* elapsed_;
  QLabel* left_;
  QCheckBox* keepLogs_;
  QPushButton* all_;
  QPushButton* select_;
  QPushButton* download_;
  QPushButton* stop_;
  QPushButton* exit_;
  QTimer* clock_;

  LinkSession* session_ = nullptr;  // while a download runs
  std::unique_ptr<DownloadProgress> progress_;
  bool finished_ = false;
};

}  // namespace tavo
