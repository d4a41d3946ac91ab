// The archive form: its options and captions, the aircraft list from the database or from
// the chosen drive, and "&Ok" with its messages, questions and return to the HUSK menu.

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <fstream>

#include "support/file_bytes.h"
#include "support/temp_dir.h"
#include "ui/archive_form.h"
#include "ui/support/shell_test_context.h"
#include "ui/support/view_fixture.h"

using namespace tavo;
using namespace tavo::test;
using namespace tavo::ui;

namespace {

// The names in the aircraft list Combo1, in list order, for comparing with a whole expected list.
QStringList Items(QWidget* form) {
  auto* list = Control<QComboBox>(form, "Combo1");
  QStringList items;
  for (int k = 0; k < list->count(); ++k) items << list->itemText(k);
  return items;
}

QString Text(QWidget* form, const char* label) { return Control<QLabel>(form, label)->text(); }

// Creates the missing parent directories first, so one call lays out a whole aircraft tree.
void Write(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// The database holds N900MD and MD902, while the STICK drive holds archives of MD902 and N901MD;
// tests tell the two lists apart by these names.
struct ArchiveFixture : ShellTestContext {
  ArchiveFixture() {
    for (const char* aircraft : {"N900MD", "MD902"}) Write(context.state.AircraftDbRoot / aircraft / "HUSK/data/data.dn", aircraft);
    Write(stick.path() / "air_cata/MD902/husk/data/data.dn", "archived");
    Write(stick.path() / "air_cata/N901MD/husk/data/data.dn", "archived");
    // Padded to 8 characters; the form shows it without the blanks.
    context.state.AircraftNumber = "N900MD  ";
    context.drives = [this] {
      // Index 0 is STICK, 1 is DISK2 and 2 is GONE, a path that does not exist, for the drive that
      // cannot be read.
      return std::vector<Drive>{{"STICK", stick.path()}, {"DISK2", disk.path()}, {"GONE", disk.path() / "unmounted"}};
    };
    // The database is on DISK2, so the form opens on index 1.
    context.databaseDrive = [this](const std::filesystem::path&) { return disk.path(); };
    context.freeBytes = [](const std::filesystem::path&) { return 1e9; };
    // Counts the returns to the HUSK menu, so tests can see when the form was left.
    context.showHuskMenu = [this] { ++huskMenuShown; };
  }
  ~ArchiveFixture() { CloseAllWindows(); }  // forms go before the context they use
  TempDir stick;
  TempDir disk;
  int huskMenuShown = 0;
};

}  // namespace

class ArchiveFormTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this after each test function, so forms left open by a failed test do not reach
  // the next one.
  void cleanup() { CloseAllWindows(); }

  void optionsSetCaptionsAndTheAircraftList() {
    ArchiveFixture f;
    FrmArch* form = FrmArch::open(f.context);
    QCOMPARE(form->windowTitle(), QString("ARCHIVE AIRCRAFT LOGS"));
    QCOMPARE(Text(form, "Label1"), QString("ARCHIVE OR RESTORE AIRCRAFT LOGS"));
    QVERIFY(Control<QRadioButton>(form, "Option1")->isChecked());
    // Opening: the database's drive, its aircraft, the current one chosen.
    QCOMPARE(Control<QComboBox>(form, "Drive1")->currentIndex(), 1);
    QCOMPARE(Items(form), (QStringList{"MD902", "N900MD"}));
    QCOMPARE(Control<QComboBox>(form, "Combo1")->currentText(), QString("N900MD"));

    struct Expected {
      const char* option;
      QString line1, line2, drive;
      QStringList aircraft;
    };
    // Option2 first: DISK2 holds no air_cata, so the list empties and the one message below is
    // shown; the other two options fill it from the database again.
    const Expected cases[] = {
        {"Option2", "", "Restore Aircraft No.", "From Drive", {}},  // the database's drive holds no archive
        {"Option3", "Generate ASCII Files", "for Aircraft No.", "To Drive", {"MD902", "N900MD"}},
        {"Option1", "", "Archive Aircraft No.", "To Drive", {"MD902", "N900MD"}},
    };
    for (const auto& c : cases) {
      QTest::mouseClick(Control<QRadioButton>(form, c.option), Qt::LeftButton);
      QCOMPARE(Text(form, "Label4"), c.line1);
      QCOMPARE(Text(form, "Label2"), c.line2);
      QCOMPARE(Text(form, "Label3"), c.drive);
      QCOMPARE(Items(form), c.aircraft);
    }
    QCOMPARE(f.dialogs.texts(), std::vector<std::string>{"There are no Archived aircraft\nlogs on this Drive"});
  }

  void changingTheDriveRefreshesTheListOnlyOnRestore() {
    ArchiveFixture f;
    FrmArch* form = FrmArch::open(f.context);
    auto* drives = Control<QComboBox>(form, "Drive1");
    // With the archive option chosen, the list stays the database's whatever the drive.
    drives->setCurrentIndex(0);
    QCOMPARE(Items(form), (QStringList{"MD902", "N900MD"}));  // archive: still the database
    QTest::mouseClick(Control<QRadioButton>(form, "Option2"), Qt::LeftButton);
    QCOMPARE(Items(form), (QStringList{"MD902", "N901MD"}));
    // The current N900MD is not among the archives, so the first archive is chosen.
    QCOMPARE(Control<QComboBox>(form, "Combo1")->currentText(), QString("MD902"));
    QVERIFY(f.dialogs.messages.empty());
    drives->setCurrentIndex(1);
    QCOMPARE(Items(form), QStringList{});
    QCOMPARE(f.dialogs.texts(), std::vector<std::string>{"There are no Archived aircraft\nlogs on this Drive"});
    // A drive that cannot be read keeps the list as it was.
    drives->setCurrentIndex(0);
    drives->setCurrentIndex(2);
    QCOMPARE(Items(form), (QStringList{"MD902", "N901MD"}));
    QCOMPARE(f.dialogs.texts().back(), std::string("Drive is not ready"));
  }

  void okWithoutAnAircraftIsRefusedAndTheFormStays() {
    ArchiveFixture f;
    // Eight blanks stand for no current aircraft, so nothing is chosen at opening.
    f.context.state.AircraftNumber = std::string(8, ' ');
    FrmArch* form = FrmArch::open(f.context);
    QCOMPARE(Control<QComboBox>(form, "Combo1")->currentText(), QString());
    Click(form, "Command1");
    QCOMPARE(f.dialogs.texts(), std::vector<std::string>{"An Aircraft Number MUST\nbe Selected"});
    QVERIFY(form->isVisible());
    QCOMPARE(f.huskMenuShown, 0);
  }

  void archiveAsksBeforeReplacingAndCancelCopiesNothing() {
    ArchiveFixture f;
    FrmArch* form = FrmArch::open(f.context);
    Control<QComboBox>(form, "Drive1")->setCurrentIndex(0);
    Control<QComboBox>(form, "Combo1")->setCurrentText("MD902");
    // The replace question takes this Cancel; the archive on the stick must keep its text
    // "archived".
    f.dialogs.answerNext(DialogAnswer::Cancel);
    Click(form, "Command1");
    QCOMPARE(f.dialogs.texts(), std::vector<std::string>{"Aircraft Archive Already Exists.\nReplace backup?"});
    QCOMPARE(ReadFileText(f.stick.path() / "air_cata/MD902/husk/data/data.dn"), std::string("archived"));
    QVERIFY(!VisibleForm("FrmArch"));  // declining closes the form
    QCOMPARE(f.huskMenuShown, 1);
    // The chosen aircraft becomes the current one, padded to 8 characters, even though the copy
    // was declined.
    QCOMPARE(f.context.state.AircraftNumber, std::string("MD902   "));
  }

  void completedArchiveClosesTheFormAndCancelTouchesNothing() {
    ArchiveFixture f;
    FrmArch* form = FrmArch::open(f.context);
    Control<QComboBox>(form, "Drive1")->setCurrentIndex(0);
    // N900MD has no archive on STICK, so no question comes and the copy runs at once.
    Click(form, "Command1");
    QCOMPARE(f.dialogs.texts(), std::vector<std::string>{"Archive is complete"});
    QVERIFY(std::filesystem::exists(f.stick.path() / "air_cata/N900MD/husk/data/data.dn"));
    QVERIFY(!VisibleForm("FrmArch"));
    QCOMPARE(f.huskMenuShown, 1);

    // Command2 closes the form with no message, so the count stays at the one from the archive.
    form = FrmArch::open(f.context);
    Click(form, "Command2");
    QVERIFY(!VisibleForm("FrmArch"));
    QCOMPARE(f.huskMenuShown, 2);
    QCOMPARE(f.dialogs.messages.size(), size_t(1));
  }
};

QTEST_MAIN(ArchiveFormTest)
#include "archive_form.moc"
