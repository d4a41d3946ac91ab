#pragma once
// Result codes of an exchange and the messages shown for them at the end of a session.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/shell/dialogs.h"

namespace tavo {

namespace linkresult {
inline constexpr std::int16_t kSuccess = 0;
inline constexpr std::int16_t kReceiveTimeout = 1;
inline constexpr std::int16_t kIncompleteFrame = 2;
inline constexpr std::int16_t kTransmitError = 3;
inline constexpr std::int16_t kNoUploadFile = 4;
inline constexpr std::int16_t kNoDownloadFile = 5;
inline constexpr std::int16_t kCommunicationFailure = 6;
// The user stopped the session; no exchange was started after the one in flight.
inline constexpr std::int16_t kStopped = 7;
// The unit's logs are of another aircraft and the user would not store them; nothing was
// stored or erased.
inline constexpr std::int16_t kOtherAircraft = 8;
}  // namespace linkresult

std::string_view LinkResultMessage(std::int16_t code);

// The message of `code`; a failure of the line itself (no reply, a spoiled or short frame, a
// transmit error) names the serial port `port` on a second line.
std::string LinkResultText(std::int16_t code, std::string_view port);

// Shows LinkResultText in a message box with an OK button.
void ShowLinkResult(Dialogs& dialogs, std::int16_t code, std::string_view port);

}  // namespace tavo
