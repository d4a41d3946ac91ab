#pragma once
// The splash form frmSplash: the maker's logo for five ticks of a one-second timer; a click or
// a typed character closes it at once.

#include <QWidget>

class QTimer;

namespace tavo {

class FrmSplash : public QWidget {
  Q_OBJECT

 public:
  explicit FrmSplash(QWidget* parent = nullptr);

 signals:
  // The splash has closed (once); the main menu loads now.
  void finished();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QTimer* timer_;
  int ticks_ = 0;
  bool finished_ = false;
};

}  // namespace tavo
