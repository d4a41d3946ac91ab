#include "core/shell/bms_launch.h"

#include <optional>
#include <system_error>

#include "core/files/safe_file.h"
#include "core/link/serial_port.h"
#include "core/shell/safe_path.h"

namespace tavo {
namespace {

// Copies `name` from `fromDir` to `toDir`, both names matched without regard to case, through
// the file layer (never through a link); an existing copy is replaced. Returns the copy's path.
std::optional<fs::path> CopyProgram(const fs::path& fromDir, const fs::path& toDir, std::string_view name) {
  auto source = ResolveInside(fromDir, name);
  auto target = ResolveInside(toDir, name);
  if (!source || !target) return std::nullopt;
  std::error_code ec;
  if (!fs::is_regular_file(*source, ec)) return std::nullopt;
  if (!CopyFileAtomically(*source, *target, FileAccess::Program)) return std::nullopt;
  return target;
}

}  // namespace

BmsLaunchResult RunBmsLaunch(const ProgramState& state, Dialogs& dialogs, SerialPort* port,
                             ProgramLauncher& launcher) {
  if (dialogs.message(kBmsQuestion, DialogButtons::OkCancel, DialogIcon::Question) != DialogAnswer::Ok)
    return BmsLaunchResult::Cancelled;

  if (port && port->isOpen()) port->close();  // the link reopens it at its next send

  auto fail = [&] {
    dialogs.message(kBmsNotFoundMessage);
    return BmsLaunchResult::Failed;
  };

  std::error_code ec;
  if (!IsSafePathComponent(state.AircraftName)) return fail();
  auto bmsDir = ResolveInside(state.AircraftDbRoot, state.AircraftName + "/BMS");
  if (!bmsDir || !fs::is_directory(*bmsDir, ec)) return fail();

  auto transfer = CopyProgram(state.InstallDir, *bmsDir, "BMSXFER.EXE");
  if (!transfer) return fail();
  if (!CopyProgram(state.InstallDir, *bmsDir, "BMSLOAD.EXE")) return fail();

  std::vector<std::string> arguments{"/E100"};
  if (state.CurrentUserLevel == 3) arguments.push_back("/PW");
  if (!launcher.startDetached(*transfer, arguments, *bmsDir)) return fail();
  return BmsLaunchResult::Started;
}

}  // namespace tavo
