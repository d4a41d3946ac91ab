// tavoground: the ground data program of the TAVO.

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <filesystem>

#include "platform/qt_program_launcher.h"
#include "platform/qt_serial_port.h"
#include "platform/settings.h"
#include "ui/app_context.h"
#include "ui/main_menu.h"
#include "ui/message_box_dialogs.h"
#include "ui/program_forms.h"
#include "ui/splash_form.h"
#include "ui/window_rules.h"

namespace {

// Called after each of the two application objects in main is built, so both report the same name
// and version.
void NameProgram() {
  QCoreApplication::setApplicationName("tavoground");
  QCoreApplication::setApplicationVersion(TAVO_VERSION);
}

// Only declares the options. main parses them twice: first without a display for help and version,
// then under QApplication.
void DeclareOptions(QCommandLineParser& options) {
  options.setApplicationDescription("TAVO ground data program");
  options.addHelpOption();
  options.addVersionOption();
  // Used only when given. Otherwise the device comes from the setting serial/device.
  options.addOption({"port", "Serial device of the line to the unit (setting serial/device, default /dev/ttyS0).",
                     "DEVICE"});
  options.addOption({"home",
                     "Program directory: user file, aircraft database, raw downloads (setting paths/home; "
                     "default the program's own directory in the build tree, ~/.local/share/tavoground when "
                     "installed).",
                     "DIR"});
  // Values are parsed later by ParseDriveMapping. Each one replaces the settings' directory for
  // its letter, and letters not named here keep their settings.
  options.addOption({"drive",
                     "Drive letter of the HECTM programs and the directory it stands for, e.g. C=/srv/hectm "
                     "(repeatable; overrides [drives] in the settings).",
                     "LETTER=DIR"});
  options.addOption({"fleet-server",
                     "The fleet server's address, a libpq URL without a password (setting fleet/server).", "URL"});
  options.addOption({"print-pdf",
                     "Print into PDF files in DIR instead of on the default printer (used anyway when no "
                     "printer is installed, with DIR = the program directory's PRINT folder).",
                     "DIR"});
}

}  // namespace

int main(int argc, char** argv) {
  QCommandLineParser options;
  DeclareOptions(options);
  {
    // Help and version are answered before the windows start, so they work without a display.
    QCoreApplication console(argc, argv);
    NameProgram();
    // parse() only records the options. Errors are left for process() under QApplication to
    // report.
    options.parse(console.arguments());
    // QCommandLineParser::process prints help or version and exits the process, so QApplication is
    // never built for these.
    if (options.isSet("help") || options.isSet("help-all") || options.isSet("version")) options.process(console);
  }

  QApplication app(argc, argv);
  NameProgram();
  // The program ends when the main menu closes, not when a form in between (the splash, the
  // login form) was the last one shown.
  QApplication::setQuitOnLastWindowClosed(false);
  // This second pass reports unknown options or missing values and ends the program there.
  options.process(app);

  tavo::Settings settings;
  const std::string device = options.isSet("port") ? options.value("port").toStdString() : settings.serialDevice();
  std::filesystem::path home =
      settings.programDirectory().value_or(tavo::DefaultProgramDirectory(QApplication::applicationDirPath().toStdString()));
  // --home overrides both the setting and the derived default. The result is made absolute
  // whichever source it came from.
  if (options.isSet("home")) home = options.value("home").toStdString();
  home = std::filesystem::absolute(home);

  tavo::QtSerialPort port(device);
  tavo::MessageBoxDialogs dialogs;
  tavo::QtProgramLauncher launcher(settings.exeLauncher());

  tavo::AppContext context;
  context.dialogs = &dialogs;
  context.port = &port;
  context.launcher = &launcher;
  const tavo::SiteUserFileSecrets secrets = settings.userFileSecrets();
  // Each refusal from the settings' user file secrets is shown as a message box before any form
  // opens. Only the accepted secrets go into the context.
  for (const std::string& refusal : secrets.refusals)
    dialogs.message(refusal, tavo::DialogButtons::Ok, tavo::DialogIcon::Exclamation);
  context.secrets = secrets.secrets;
  context.settings = &settings;
  context.linkPace = settings.serialPace();
  context.fleetLimits = settings.fleetLimits();
  context.fleetServer =
      options.isSet("fleet-server") ? options.value("fleet-server").toStdString() : settings.fleetServer();
  context.laptop = settings.fleetLaptop();
  // Without --print-pdf the context keeps its default print destination.
  if (options.isSet("print-pdf"))
    context.printDestination =
        tavo::PrintDestination::pdfDirectory(std::filesystem::absolute(options.value("print-pdf").toStdString()));
  tavo::ConnectProgramForms(context);
  context.driveLetters = settings.driveDirectories();
  for (const QString& value : options.values("drive")) {
    const auto drive = tavo::ParseDriveMapping(value);
    // A malformed --drive value is reported on standard error and ends the program with code 2
    // before any window shows.
    if (!drive) {
      std::fprintf(stderr, "tavoground: --drive %s: expected LETTER=DIR\n", qPrintable(value));
      return 2;
    }
    context.driveLetters[drive->first] = std::filesystem::absolute(drive->second);
  }

  // The main menu is built now but loaded only when the splash emits finished.
  tavo::MainMenu mainMenu(context, home);
  tavo::FrmSplash splash;
  QObject::connect(&splash, &tavo::FrmSplash::finished, &mainMenu, &tavo::MainMenu::load);
  tavo::ShowOver(&splash);
  return app.exec();
}
