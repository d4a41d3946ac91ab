#pragma once
// The link's part of the program-wide state: the request the next exchange sends, the
// progress and result of the exchange, the latest frames in both directions, and the
// log counts. It lives for the whole run; LogIndex, TypeCode and LogCounts outlast an
// exchange.

#include <array>
#include <cstdint>
#include <vector>

namespace tavo {

// Size of the receive buffer: one byte more than the longest frame.
inline constexpr std::size_t kReceiveBufferSize = 261;

// Exchange states: 0 or 1 while an exchange runs, 2 when it is finished.
inline constexpr std::int16_t kExchangeRunning = 0;
inline constexpr std::int16_t kExchangeGoingOn = 1;
inline constexpr std::int16_t kExchangeFinished = 2;

struct LinkState {
  std::int16_t RequestCode = 0;    // 0xA0, 0xA6, 0xAA or 0xAD
  std::int16_t RequestLength = 0;  // 3, or 1 for 0xAD
  std::int16_t TypeCode = 0;       // '0'..'5', '7' for the log counts
  std::int16_t LogIndex = 0;       // 0..255, sent as a plain byte
  std::int16_t ExchangeState = 0;
  std::int16_t RetryCount = 0;     // retransmissions asked for or granted this exchange
  std::int16_t ResultCode = 0;
  std::int16_t ReceivedCount = 0;  // bytes read by the latest receive
  std::array<std::uint8_t, kReceiveBufferSize> ReceiveBuffer{};
  std::vector<std::uint8_t> CommandBuffer;  // latest request or kept frame sent
  std::vector<std::uint8_t> ReplyBuffer;    // answer built for the latest received frame
  std::array<std::uint8_t, 8> LogCounts{};  // (count, wrap flag) for data, xcd, fault, trend
  std::int16_t BaudRate = 9600;

  // Choices of the download screen: 1 keeps the logs in the unit after download.
  std::int16_t DoNotEraseFlag = 0;
  std::array<std::int16_t, 6> DownloadChoice{};
};

}  // namespace tavo
