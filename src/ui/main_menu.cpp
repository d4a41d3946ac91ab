/*
 * Builds the program's main window and ties its buttons and menu actions to the other forms
 * through the shared AppContext. The constructor registers showMainMenu and showHuskMenu in the
 * context so other forms can bring these windows back, and the destructor resets both to empty
 * lambdas. load must run once after construction: it opens the serial port, prepares the
 * directories, finishes interrupted work, starts the fleet push and the clock, and only then asks
 * for the login, whose close shows the menu. Closing this window quits the whole program.
 */
#include "ui/main_menu.h"

#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/shell/bms_launch.h"
#include "core/shell/interrupted_work.h"
#include "core/shell/startup.h"
#include "platform/serial_port_list.h"
#include "ui/aircraft_form.h"
#include "ui/fleet/fleet_overview_form.h"
#include "ui/fleet/fleet_push_start.h"
#include "ui/form_targets.h"
#include "ui/husk_menu.h"
#include "ui/link/frm_port.h"
#include "ui/show_modal.h"
#include "ui/login_form.h"
#include "ui/menu_clock.h"
#include "ui/named_widgets.h"
#include "ui/user_level_access.h"
#include "ui/window_rules.h"

namespace tavo {
namespace {

// What a laptop without the serial line can still do: everything that works on the files
// already in the aircraft database.
constexpr std::string_view kWithoutPortText =
    "Without it, downloaded logs can still be displayed, printed and\n"
    "written as text files; downloads and uploads need the port\n"
    "(Serial Port on this menu, option --port DEVICE, or [serial] device= in the settings).";

}  // namespace

MainMenu::MainMenu(AppContext& context, std::filesystem::path programDirectory, QWidget* parent)
    : QMainWindow(parent), context_(context), programDirectory_(std::move(programDirectory)) {
  setObjectName("Main_Menu");
  setWindowTitle("Main Menu");

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  auto* title = NamedLabel("Label1", "TAVO GROUND DATA PROGRAM", central);
  auto* heading = NamedLabel("Label2", "MAIN MENU", central);
  for (QLabel* label : {title, heading}) layout->addWidget(MakeHeading(label), 0, Qt::AlignHCenter);
  auto* clock = new QHBoxLayout;
  clock->addWidget(NamedLabel("Label3", QString(), central));
  clock->addStretch();
  clock->addWidget(NamedLabel("Label4", QString(), central));
  layout->addLayout(clock);

  auto* bms = NamedButton("Command1", "&BMS Menus", central);
  auto* husk = NamedButton("Command2", "&HUSK Menus", central);
  auto* hectm = NamedButton("Command3", "&HECTM Menus", central);
  auto* passwords = NamedButton("Command7", " Pass&word Utils", central);
  // After the menu's own buttons, so their order and access keys stay as the crews know them;
  // "E&xit" stays last.
  auto* fleet = NamedButton("cmdFleet", "&Fleet Overview", central);
  auto* quit = NamedButton("cmdQuit", "E&xit", central);
  for (QPushButton* button : {bms, husk, hectm, passwords, fleet, quit}) layout->addWidget(button);
  connect(fleet, &QPushButton::clicked, this, [this] { ui::FleetOverviewForm::open(context_, this); });
  setCentralWidget(central);

  QAction* info = menuBar()->addAction("&Info");
  info->setObjectName("mnuInfo");
  connect(info, &QAction::triggered, this, [this] {
    context_.dialogs->message(InfoBoxText(), DialogButtons::Ok, DialogIcon::Information);
  });
  QAction* port = menuBar()->addAction("Serial &Port");
  port->setObjectName("mnuPort");
  connect(port, &QAction::triggered, this, [this] { ShowModalThen(new FrmPort(context_, this), nullptr); });

  connect(bms, &QPushButton::clicked, this, [this] {
    // BMS and HECTM both pass their work as the continuation of the aircraft selection instead of
    // running it directly.
    OpenAircraftSelection(context_, this, [this] {
      // Without a launcher the BMS software cannot be started, so the user gets the not-found
      // message instead.
      if (!context_.launcher) {
        context_.dialogs->message(kBmsNotFoundMessage);
        return;
      }
      RunBmsLaunch(context_.state, *context_.dialogs, context_.port, *context_.launcher);
    });
  });
  connect(husk, &QPushButton::clicked, this, &MainMenu::openHuskMenu);
  connect(hectm, &QPushButton::clicked, this, [this] {
    OpenAircraftSelection(context_, this, [this] {
      // The main menu hides only when OpenTarget reports that the HECTM menu opened; the HECTM
      // menu's close calls showMainMenu to bring it back.
      if (OpenTarget(context_, context_.forms.hectmMenu, "HECTM Menus")) hide();
    });
  });
  connect(passwords, &QPushButton::clicked, this,
          [this] { OpenTarget(context_, context_.forms.passwordUtilities, "Password Utilities"); });
  connect(quit, &QPushButton::clicked, this, &QWidget::close);

  timer_ = new QTimer(this);
  timer_->setObjectName("Timer1");
  connect(timer_, &QTimer::timeout, this, &MainMenu::showClock);

  // Other forms return to these windows through these callbacks; showHuskMenu does nothing once
  // the HUSK menu has deleted itself, because the QPointer is then null.
  context_.showMainMenu = [this] { show(); };
  context_.showHuskMenu = [this] {
    if (huskMenu_) huskMenu_->show();
  };
}

MainMenu::~MainMenu() {
  // The HUSK menu is not created as a child of this window, so it is deleted here; data() is null
  // if it already deleted itself on close, and deleting null does nothing.
  delete huskMenu_.data();
  // The callbacks are reset to empty lambdas rather than left capturing a destroyed window.
  context_.showMainMenu = [] {};
  context_.showHuskMenu = [] {};
}

void MainMenu::load() {
  // A port reported as in use has already asked the program to quit, so nothing else is prepared;
  // any other failure goes on without the port.
  if (!openSerialPort()) return;
  PrepareProgramDirectory(context_.state, programDirectory_);
  FinishInterruptedWork(context_.state);
  ui::StartFleetPush(context_);
  // Relative paths used later resolve against the program directory; openHuskMenu sets the same
  // directory again before the HUSK menu shows.
  QDir::setCurrent(QString::fromStdString(programDirectory_.string()));
  showClock();
  // The clock ticks each second, and showClock also refreshes the HUSK menu's clock while that
  // menu exists.
  timer_->start(1000);
  ApplyLoadButtonStates(this, context_.state.CurrentUserLevel);
  // The login opens over the whole program because its parent is null; this menu stays hidden
  // until the login closes and its continuation calls ShowOver.
  OpenLoginForm(context_, nullptr, [this] { ShowOver(this); });
}

bool MainMenu::openSerialPort() {
  // Without a port object there is nothing to open, so loading goes on.
  if (!context_.port) return true;
  const PortOpenResult result = context_.port->open();
  if (result == PortOpenResult::Opened) return true;
  const std::string text = PortOpenMessage(*context_.port, result);
  // An in-use port ends the program with status 1 after the message.
  if (result == PortOpenResult::InUse) {
    context_.dialogs->message(text);
    context_.quitProgram(1);
    return false;
  }
  // Any other failure only warns, and adds the list of what still works without the port.
  context_.dialogs->message(text + "\n" + std::string(kWithoutPortText), DialogButtons::Ok, DialogIcon::Exclamation);
  return true;
}

void MainMenu::showClock() {
  // Label3 and Label4 are created in the constructor, and showClock finds them by object name.
  findChild<QLabel*>("Label3")->setText(ClockDateText());
  findChild<QLabel*>("Label4")->setText(ClockTimeText());
  if (huskMenu_) huskMenu_->showClock();
}

void MainMenu::openHuskMenu() {
  QDir::setCurrent(QString::fromStdString(programDirectory_.string()));
  // Only one HUSK menu exists at a time: it deletes itself on close, which nulls the QPointer so
  // the next press builds a new one, while a merely hidden one is shown again.
  if (!huskMenu_) {
    huskMenu_ = new FrmForm2(context_);
    huskMenu_->setAttribute(Qt::WA_DeleteOnClose);
    ShowOver(huskMenu_, this);
  } else {
    huskMenu_->show();  // back where it was
  }
  hide();
}

void MainMenu::closeEvent(QCloseEvent* event) {
  // Closing the main menu ends the program, with every other form.
  event->accept();
  context_.quitProgram(0);
}

}  // namespace tavo
