#pragma once
// The one message that ends a download session: the link's result (with the serial port when
// the line failed), then, when the session did not end well, what became of each log type it
// took on (stored or not, erased or kept in the unit), then the files that could not be
// written, the raw files kept from unfinished downloads and a trace that could not be written.

#include <cstdint>
#include <string>
#include <string_view>

namespace tavo {

struct DownloadOutcome;

// What became of one log type the session took on.
struct TypeOutcome {
  enum class Stage {
    NotFetched,  // a stop or failure came before the type's turn
    Fetching,    // ended while its logs were being received or stored: not stored
    Stored,      // the aircraft's copy holds the logs
  };
  enum class Erase { NotAsked, Erased, Failed };

  std::uint8_t code = 0;  // '0'..'5'
  Stage stage = Stage::NotFetched;
  int asked = 0;     // logs asked for
  int received = 0;  // logs received completely
  Erase erase = Erase::NotAsked;
};

// The line of `outcome`'s account for one type: "Data Logs: 3 stored in the aircraft, erased in
// the TAVO".
std::string TypeOutcomeLine(const TypeOutcome& outcome);

// The whole account; `port` is the serial port the session used, `traceFailure` the message
// about a trace file that could not be written (empty when none).
std::string DownloadAccount(const DownloadOutcome& outcome, std::string_view port, std::string_view traceFailure);

}  // namespace tavo
