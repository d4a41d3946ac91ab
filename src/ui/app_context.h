#pragma once
// What every form of the program shares for the whole run: the program state, the
// dialogs port, the serial port and the way back to the menus.

#include <QCoreApplication>
#include <filesystem>
#include <functional>
#include <memory>

#include "core/fleet/fleet_overview.h"
#include "core/link/link_pace.h"
#include "core/link/link_state.h"
#include "core/logs/common/log_file_read.h"
#include "core/logs/current_logs.h"
#include "core/shell/archive_operation.h"
#include "core/shell/dialogs.h"
#include "core/shell/program_launcher.h"
#include "core/shell/program_state.h"
#include "core/shell/user_file.h"
#include "platform/drives.h"
#include "platform/printer_report_sink.h"
#include "ui/save_file_choice.h"

namespace tavo {

class SerialPort;
class Settings;

struct AppContext {
  ProgramState state;
  Dialogs* dialogs = nullptr;
  SerialPort* port = nullptr;  // null when the program runs without a serial line
  LinkState link;              // the link's program-wide state
  LinkPace linkPace = LinkPace::Fixed;  // pace of the receives ([serial] pace)
  Settings* settings = nullptr;         // where the port dialog keeps its choice; null in tests
  ProgramLauncher* launcher = nullptr;
  DriveDirectories driveLetters;  // drive letters of the outside programs (settings, --drive)
  UserFileSecrets secrets;  // the factory password and reset word (settings)
  CurrentLogs logs;         // the current record of each log type

  // Where printed reports go; on a machine without a printer they become PDF files in
  // InstallDir/PRINT.
  PrintDestination printDestination = PrintDestination::defaultPrinter();

  // Where a view's "Export &CSV..." writes; tests answer without a dialog.
  SaveFileChoice chooseSaveFile = AskSaveFileName;

  // The drives the archive form offers, the drive that holds a path, and the free space on a
  // drive: the mounted volumes; tests give their own.
  std::function<std::vector<Drive>()> drives = MountedDrives;
  std::function<fs::path(const fs::path&)> databaseDrive = DriveOf;
  FreeBytesSource freeBytes = DiskFreeBytes;

  // How far a margin may fall before the fleet overview flags it (settings).
  FleetLimits fleetLimits;

  // The fleet server ([fleet] server, --fleet-server; empty for none) and this laptop's name
  // on it ([fleet] laptop).
  std::string fleetServer;
  std::string laptop;

  // Target forms return to the menu they came from when they end.
  std::function<void()> showHuskMenu = [] {};
  std::function<void()> showMainMenu = [] {};

  // Ends the program (the main menu's Exit, the third failed login, a port held by another
  // program). Tests replace it to see that the program would end.
  std::function<void(int exitCode)> quitProgram = [](int exitCode) { QCoreApplication::exit(exitCode); };

  // The forms that the menus open modelessly, set by ConnectProgramForms (ui/program_forms.h)
  // and by tests. A menu whose target is not set says so instead of opening it.
  struct Forms {
    std::function<void()> download;           // HUSK "&Download Logs"
    std::function<void()> displayFromFile;    // "&Ok" of the log-type chooser with a type chosen
    std::function<void()> modifyCreate;       // HUSK "&Modify/Create Logs"
    std::function<void()> printSelection;     // HUSK "&Print Logs"
    std::function<void()> upload;             // HUSK "&Upload Logs"
    std::function<void()> archive;            // HUSK "&Archive Aircraft Logs"
    std::function<void()> hectmMenu;          // main menu "&HECTM Menus"
    std::function<void()> passwordUtilities;  // main menu " Pass&word Utils"
    // What the log file chooser hands a chosen file to besides the views: the edit forms on
    // the modify path (the current record already loaded) and the HECTM standard file.
    std::function<void()> cumulativeEditor;
    std::function<void()> setupEditor;
    std::function<LoadResult()> hectmStandardFile;
  } forms;
};

}  // namespace tavo
