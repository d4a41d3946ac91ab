// hectm: the HECTM standard file of a trend log file (no program is started).

#include "cli.h"
#include "core/tools/hectm_standard_file.h"

namespace tavo::cli {
namespace {

int RunHectm(Invocation& invocation) {
  if (invocation.args.size() != 2) throw UsageError{"hectm needs TREND_FILE and OUT_FILE"};
  TrendRecord current;
  const auto result =
      WriteHectmStandardFile(invocation.state, invocation.dialogs, current, invocation.args[0], invocation.args[1]);
  if (!result) {
    invocation.dialogs.message(result.message);
    return kExitFileError;
  }
  return kExitOk;
}

const CommandRegistration registration{{
    "hectm",
    "hectm TREND_FILE OUT_FILE   writes the HECTM standard file of the trend logs",
    RunHectm,
}};

}  // namespace
}  // namespace tavo::cli
