// Window placement on a 1366x768 laptop screen: forms fit it, open centred over the form they
// came from, take the place of the form they replace; choosers answer Enter and Esc.

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include "core/logs/cumulative/new_cumulative_log.h"
#include "core/logs/flight/flight_log_file.h"
#include "core/logs/setup/new_setup_log.h"
#include "ui/edit/frm_sel_cr.h"
#include "ui/log_type_chooser.h"
#include "ui/support/view_fixture.h"
#include "ui/tools/frm_print.h"
#include "ui/tools/frm_process_logs.h"
#include "ui/views/log_display.h"
#include "ui/window_rules.h"

using namespace tavo;
using namespace tavo::test;
using namespace tavo::ui;

namespace {

const QRect kLaptop(QPoint(0, 0), kLaptopScreen);

// The form's frame lies on the laptop screen.
bool OnLaptop(const QWidget* form) { return kLaptop.contains(form->frameGeometry()); }

// The centres of the two windows lie within a few pixels (integer halves, frame rounding).
bool CentredOver(const QWidget* form, const QWidget* opener) {
  return (form->frameGeometry().center() - opener->frameGeometry().center()).manhattanLength() <= 4;
}

// A window that opens other forms, in the middle of the screen.
struct Opener : QWidget {
  Opener() {
    resize(420, 300);
    move(kLaptop.center() - QPoint(210, 150));
    show();
  }
};

QPushButton* Button(QWidget* form, const char* name) { return form->findChild<QPushButton*>(name); }

}  // namespace

class WindowRulesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QCOMPARE(QGuiApplication::primaryScreen()->geometry(), kLaptop); }
  void cleanup() { CloseAllWindows(); }

  void formsShrinkToTheScreenAndOpenCentredOverTheirOpener() {
    Opener opener;
    QWidget small, large;
    small.resize(300, 200);
    large.resize(2400, 1500);
    ShowOver(&small, &opener);
    ShowOver(&large, &opener);
    QCOMPARE(small.size(), QSize(300, 200));
    QVERIFY(CentredOver(&small, &opener));
    QVERIFY(OnLaptop(&large));
    QVERIFY(CentredOver(&large, &opener));

    // An opener near the corner: the form stays whole on the screen, as near as fits.
    opener.move(1200, 650);
    QWidget nearCorner;
    nearCorner.resize(600, 400);
    ShowOver(&nearCorner, &opener);
    QVERIFY(OnLaptop(&nearCorner));
    QCOMPARE(nearCorner.frameGeometry().right(), kLaptop.right());

    // Without a named opener the form opens over the window in front.
    QWidget front;
    front.resize(200, 100);
    ShowOver(&front);
    QVERIFY(CentredOver(&front, &nearCorner));

    // A title longer than the form is wide widens it, so the caption is not cut short.
    QWidget titled;
    titled.setWindowTitle("Enter Password Screen with a long caption");
    titled.resize(120, 80);
    ShowOver(&titled, &opener);
    // At the least the title's text in the body font plus 140 pixels for the icon and buttons.
    const int textWidth = QFontMetrics(QApplication::font()).horizontalAdvance(titled.windowTitle());
    QVERIFY2(titled.width() >= textWidth + 140, qPrintable(QString::number(titled.width())));
  }

  void replacingFormTakesThePlaceAndSizeOfTheOld() {
    Opener opener;
    opener.move(37, 58);
    opener.resize(512, 333);
    QWidget next;
    ShowInPlaceOf(&next, &opener);
    QCOMPARE(next.geometry(), opener.geometry());
  }

  void chooserKeysPressOkOnEnterAndCloseOnEsc_data() {
    QTest::addColumn<bool>("dialog");
    QTest::newRow("form") << false;
    QTest::newRow("dialog") << true;
  }
  void chooserKeysPressOkOnEnterAndCloseOnEsc() {
    QFETCH(bool, dialog);
    std::unique_ptr<QWidget> form(dialog ? new QDialog : new QWidget);
    auto* layout = new QVBoxLayout(form.get());
    auto* entry = new QLineEdit(form.get());
    auto* list = new QListWidget(form.get());
    list->addItem("DATA");
    auto* ok = new QPushButton("&Ok", form.get());
    layout->addWidget(entry);
    layout->addWidget(list);
    layout->addWidget(ok);
    int presses = 0;
    QObject::connect(ok, &QPushButton::clicked, [&presses] { ++presses; });
    MakeChooserKeys(form.get(), ok);
    ShowOver(form.get());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QVERIFY(ok->isDefault());

    entry->setFocus();
    QTest::keyClick(entry, Qt::Key_Return);
    QCOMPARE(presses, 1);
    if (!dialog) {  // a list keeps Enter for its items
      list->setFocus();
      list->setCurrentRow(0);
      QTest::keyClick(list, Qt::Key_Return);
      QCOMPARE(presses, 1);
    }
    QTest::keyClick(entry, Qt::Key_Escape);
    QVERIFY(!form->isVisible());
    QCOMPARE(presses, 1);
  }

  // Every view opens over the file chooser and fits; moving between sheets or engines keeps
  // the window where it was.
  void viewsFitTheScreenAndKeepTheirPlaceWhenReplaced() {
    ViewFixture f;
    f.context.state.SelectedLogType = 0;
    f.context.showHuskMenu = [] {};
    FrmProcessLogs* chooser = FrmProcessLogs::open(f.context);
    QVERIFY(OnLaptop(chooser));

    const auto openOverChooser = [&](const char* file, Bytes bytes, LoadResult (*display)(AppContext&),
                                     const char* viewName) -> QWidget* {
      chooser->move(kLaptop.center() - QPoint(chooser->width() / 2, chooser->height() / 2));
      QTest::qWait(0);
      f.choose(f.writeAircraftFile(file, bytes));
      chooser->activateWindow();
      if (!QTest::qWaitForWindowActive(chooser)) return nullptr;
      if (!display(f.context).ok) return nullptr;
      QWidget* view = TopLevel(viewName);
      if (!view) return nullptr;
      if (!OnLaptop(view)) qWarning("%s does not fit: %dx%d", viewName, view->width(), view->height());
      if (!CentredOver(view, chooser)) qWarning("%s is not centred over the chooser", viewName);
      return OnLaptop(view) && CentredOver(view, chooser) ? view : nullptr;
    };

    QWidget* sheet1 = openOverChooser("HUSK/DATA/data.dn", EncodeLogFile(std::vector{DataLogRecord{}}),
                                      &DisplayDataLogFile, "FrmDataSheet1");
    QVERIFY(sheet1);
    const QRect place = sheet1->geometry();
    Button(sheet1, "cmd1Hz1")->click();
    QWidget* sheet2 = TopLevel("FrmDataSheet2");
    QVERIFY(sheet2);
    QCOMPARE(sheet2->geometry(), place);
    Button(sheet2, "cmd1Hz2")->click();
    QWidget* sheet3 = TopLevel("FrmDataSheet3");
    QCOMPARE(sheet3->geometry(), place);
    // The three-column sheet needs no sideways scrolling.
    auto* grid = sheet3->findChild<QAbstractScrollArea*>("hz1_dis_0");
    QVERIFY(!grid->horizontalScrollBar()->isVisible());
    sheet3->close();

    QWidget* left = openOverChooser("HUSK/CUM/cum.dn", NewCumulativeRecord().encode(), &DisplayCumulativeLogFile,
                                    "FrmCumDis");
    QVERIFY(left);
    Button(left, "cmdRightEngine")->click();
    QWidget* right = TopLevel("frm_Cum_R");
    QVERIFY(right && OnLaptop(right));
    QCOMPARE(right->geometry().topLeft(), left->geometry().topLeft());
    right->close();

    QWidget* setup = openOverChooser("HUSK/SETUP/setup.dn", NewSetupRecord().encode(), &DisplaySetupLogFile,
                                     "FrmSetup");
    QVERIFY(setup);
    Button(setup, "cmdSheet2")->click();
    QWidget* setup2 = TopLevel("FrmSet2");
    QVERIFY(setup2 && OnLaptop(setup2));
    QCOMPARE(setup2->geometry().topLeft(), setup->geometry().topLeft());
    setup2->close();

    QVERIFY(openOverChooser("HUSK/XCD/xcd.dn", EncodeLogFile(std::vector{ExceedanceRecord{}}),
                            &DisplayExceedanceLogFile, "FrmExceedance"));
    QVERIFY(openOverChooser("HUSK/TREND/trend.dn", EncodeLogFile(std::vector{TrendRecord{}}), &DisplayTrendLogFile,
                            "FrmTrend"));
    QVERIFY(openOverChooser("HUSK/FAULT/fault.dn", EncodeLogFile(std::vector{FaultRecord{}}), &DisplayFaultLogFile,
                            "FrmFault"));
  }

  // The edit forms fit the screen whole, without scrolling, and the form that replaces
  // another keeps its place (a taller setup sheet moves up as far as it must to stay on the
  // screen).
  void editFormsFitTheScreenAndKeepTheirPlace() {
    ViewFixture f;
    Opener opener;
    const auto shown = [](const char* name) -> QWidget* {
      QWidget* form = TopLevel(name);
      if (!form) return nullptr;
      QTest::qWait(20);  // the layouts settle
      if (!OnLaptop(form)) qWarning("%s does not fit: %dx%d", name, form->width(), form->height());
      bool scrolls = false;
      for (auto* bar : form->findChildren<QScrollBar*>()) scrolls = scrolls || bar->isVisible();
      if (scrolls) qWarning("%s scrolls", name);
      return OnLaptop(form) && !scrolls ? form : nullptr;
    };
    const auto leave = [&f](QWidget* form) {
      f.dialogs.answerNext(DialogAnswer::No);
      form->close();
    };

    NewCumulativeLog(f.context);
    QWidget* left = shown("FrmEdCum");
    QVERIFY(left);
    QVERIFY(CentredOver(left, &opener));
    const QPoint leftPlace = left->geometry().topLeft();
    Button(left, "cmdRightEngine")->click();
    QWidget* right = shown("FrmEdCum2");
    QVERIFY(right);
    QCOMPARE(right->geometry().topLeft(), leftPlace);
    leave(right);

    NewSetupLog(f.context);
    QWidget* sheet = shown("FrmEdSt1");
    QVERIFY(sheet);
    const QPoint place = sheet->geometry().topLeft();
    for (const char* next : {"FrmEdSt2", "FrmEdSt3"}) {
      Button(sheet, next == std::string("FrmEdSt2") ? "cmdSheet2" : "cmdSheet3")->click();
      sheet = shown(next);
      QVERIFY(sheet);
      QCOMPARE(sheet->geometry().left(), place.x());
      QVERIFY(sheet->geometry().top() <= place.y());
    }
    leave(sheet);
  }

  void printSelectionOpensOverTheMenuAndAnswersEnterAndEsc() {
    ViewFixture f;
    Opener menu;
    QVERIFY(QTest::qWaitForWindowActive(&menu));
    FrmPrint* form = FrmPrint::open(f.context);
    QVERIFY(OnLaptop(form));
    QVERIFY(CentredOver(form, &menu));
    QVERIFY(QTest::qWaitForWindowActive(form));
    QTest::keyClick(form, Qt::Key_Return);  // "&Print" with nothing ticked
    QCOMPARE(f.dialogs.texts().back(), std::string("Print Job Complete\nNothing was printed."));
    QTest::keyClick(form, Qt::Key_Escape);
    QVERIFY(!form->isVisible());
    QCOMPARE(f.huskMenuShown, 1);
  }
};

int main(int argc, char** argv) {
  // The offscreen platform with one screen of the laptop's size.
  QTemporaryDir dir;
  const QString config = dir.filePath("laptop.json");
  QFile file(config);
  if (!file.open(QIODevice::WriteOnly)) return 1;
  file.write(R"({"screens":[{"name":"laptop","x":0,"y":0,"width":1366,"height":768,"logicalDpi":96}]})");
  file.close();
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
  QApplication app(argc, argv);
  WindowRulesTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "window_rules_test.moc"
