// The splash closes after five ticks of its one-second timer, or at once on a click or a
// typed character.

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include "ui/splash_form.h"

using namespace tavo;

class SplashTest : public QObject {
  Q_OBJECT

 private slots:
  void closesAfterFiveTicks() {
    FrmSplash splash;
    QSignalSpy finished(&splash, &FrmSplash::finished);
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    auto* timer = splash.findChild<QTimer*>("Timer1");
    QVERIFY(timer);
    QCOMPARE(timer->interval(), 1000);
    QVERIFY(timer->isActive());
    // The ticks are driven here rather than waited for: five seconds of real time prove nothing more.
    for (int tick = 1; tick <= 4; ++tick) {
      QVERIFY(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection));
      QVERIFY2(splash.isVisible(), qPrintable(QString("closed after tick %1").arg(tick)));
    }
    QCOMPARE(finished.count(), 0);
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection));
    QVERIFY(!splash.isVisible());
    QCOMPARE(finished.count(), 1);
  }

  void typedCharacterClosesAtOnce() {
    FrmSplash splash;
    QSignalSpy finished(&splash, &FrmSplash::finished);
    // The main menu loads (port message, login) on `finished`: the splash is gone by then.
    bool visibleWhenFinished = true;
    connect(&splash, &FrmSplash::finished, this, [&] { visibleWhenFinished = splash.isVisible(); });
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    QTest::keyClick(&splash, Qt::Key_Shift);  // types nothing
    QVERIFY(splash.isVisible());
    QTest::keyClick(&splash, Qt::Key_Q);
    QVERIFY(!splash.isVisible());
    QCOMPARE(finished.count(), 1);
    QVERIFY(!visibleWhenFinished);
  }

  void clickOnTheLogoClosesAtOnce() {
    FrmSplash splash;
    QSignalSpy finished(&splash, &FrmSplash::finished);
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    auto* logo = splash.findChild<QLabel*>("imgLogo");
    QVERIFY(logo && !logo->pixmap().isNull());
    QTest::mouseClick(logo, Qt::LeftButton);
    QVERIFY(!splash.isVisible());
    QCOMPARE(finished.count(), 1);
  }
};

QTEST_MAIN(SplashTest)
#include "splash_test.moc"
