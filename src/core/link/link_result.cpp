/*
 * Maps result codes to the texts shown after an exchange and decides when a text also names the
 * serial port.
 */
#include "core/link/link_result.h"

namespace tavo {

std::string_view LinkResultMessage(std::int16_t code) {
  switch (code) {
    case 0: return "Communication Successful";
    case 1: return "ERR - Timeout during Msg Rx";
    case 2: return "ERR - Full Msg not Received - Please reinitiate download or upload";
    case 3: return "ERR - Timeout during Msg Tx";
    case 4: return "ERR - Unable to open Upload File";
    case 5: return "ERR - Unable to open Download File";
    case 6: return "ERR - Communication Failure";
    case 7: return "Download stopped by the user.";
    case 8:
      return "Download stopped: the logs in the TAVO are of another aircraft.\nNothing was stored or erased. Choose "
             "the right aircraft and download again.";
    // Any code outside 0..8 gets this generic text.
    default: return "ERR - Unknown Communication Failure";
  }
}

std::string LinkResultText(std::int16_t code, std::string_view port) {
  std::string text(LinkResultMessage(code));
  // Only the five codes listed are kept off the port line, so an unknown code names the port just
  // as the line failures 1, 2, 3 and 6 do.
  const bool lineFailure = code != linkresult::kSuccess && code != linkresult::kNoUploadFile &&
                           code != linkresult::kNoDownloadFile && code != linkresult::kStopped &&
                           code != linkresult::kOtherAircraft;
  if (lineFailure) text += "\nSerial port: " + std::string(port);
  return text;
}

void ShowLinkResult(Dialogs& dialogs, std::int16_t code, std::string_view port) {
  dialogs.message(LinkResultText(code, port));
}

}  // namespace tavo
