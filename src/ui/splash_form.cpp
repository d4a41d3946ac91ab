/*
 * Shows a frameless splash window with a logo painted in code. It closes itself after five
 * one-second ticks, on a click on the window or on the logo label, or on a key that produces text.
 * Every way of closing ends in closeEvent, which stops the timer and hides the window. A flag
 * there makes sure finished is emitted only once, even if close runs again.
 */
#include "ui/splash_form.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

#include "core/shell/startup.h"

namespace tavo {
namespace {

// The maker's logo: a rotor disc over the program's name.
QPixmap DrawLogo() {
  // Every shape and text below is placed at fixed coordinates within this 420 by 240 pixmap.
  QPixmap logo(420, 240);
  logo.fill(QColor(0x12, 0x2b, 0x4a));
  QPainter painter(&logo);
  painter.setRenderHint(QPainter::Antialiasing);

  const QPointF hub(210, 80);
  painter.setPen(QPen(QColor(0x9f, 0xc5, 0xe8), 3));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(hub, 150, 34);
  painter.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap));
  for (int blade = 0; blade < 5; ++blade) {
    painter.save();
    painter.translate(hub);
    // Scaling y by 34/150 squashes each blade into the shape of the 150 by 34 rim, so the 145-long
    // blades end just inside it in every direction.
    painter.scale(1.0, 34.0 / 150.0);
    // Five blades 72 degrees apart, starting at 18 degrees, give angles of 18, 90, 162, 234 and
    // 306.
    painter.rotate(blade * 72.0 + 18.0);
    painter.drawLine(QPointF(0, 0), QPointF(145, 0));
    painter.restore();
  }
  painter.setBrush(Qt::white);
  painter.drawEllipse(hub, 7, 7);

  QFont title("DejaVu Sans", 34, QFont::Bold);
  painter.setFont(title);
  painter.setPen(Qt::white);
  painter.drawText(QRectF(0, 120, 420, 56), Qt::AlignCenter, "TAVO");
  QFont subtitle("DejaVu Sans", 12);
  painter.setFont(subtitle);
  painter.setPen(QColor(0x9f, 0xc5, 0xe8));
  painter.drawText(QRectF(0, 172, 420, 24), Qt::AlignCenter, "Ground Data Program");
  painter.drawText(QRectF(0, 200, 420, 24), Qt::AlignCenter, QString::fromLatin1(kMakerName.data(), kMakerName.size()));
  return logo;
}

}  // namespace

FrmSplash::FrmSplash(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
  setObjectName("frmSplash");
  setWindowTitle("TAVOGROUND");
  auto* logo = new QLabel(this);
  logo->setObjectName("imgLogo");
  logo->setPixmap(DrawLogo());
  // Clicks on the label, which fills the whole window, close the splash through eventFilter.
  logo->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(logo);
  setFocusPolicy(Qt::StrongFocus);

  timer_ = new QTimer(this);
  timer_->setObjectName("Timer1");
  timer_->setInterval(1000);
  connect(timer_, &QTimer::timeout, this, [this] {
    // The fifth timeout brings the count to 5, about five seconds after construction.
    if (++ticks_ >= 5) close();
  });
  timer_->start();
}

void FrmSplash::mousePressEvent(QMouseEvent*) { close(); }

void FrmSplash::keyPressEvent(QKeyEvent* event) {
  // Keys that produce text close the splash; keys without text, such as Shift alone, go to the
  // base handler.
  if (!event->text().isEmpty()) close();
  else QWidget::keyPressEvent(event);
}

bool FrmSplash::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    close();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void FrmSplash::closeEvent(QCloseEvent* event) {
  timer_->stop();
  QWidget::closeEvent(event);
  // Only the first closeEvent hides the window and emits finished, so the main menu loads once;
  // any later one only stops the timer.
  if (!finished_) {
    finished_ = true;
    hide();  // gone before the main menu loads with its messages and the login
    emit finished();
  }
}

}  // namespace tavo
