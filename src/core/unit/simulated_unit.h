#pragma once
// The unit's side of the conversation, as a library: it takes the bytes the ground sends,
// answers each complete frame like the TAVO (log counts, downloads frame by frame, erase,
// upload, end of session, retransmissions) and can spoil one of its own frames on request.
// The same object serves an in-process test line and the pseudo-terminal of tavo-sim.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/link/unit_endpoint.h"
#include "core/unit/unit_fault.h"
#include "core/unit/unit_log_store.h"

namespace tavo {

struct SimulatedUnitOptions {
  // Data bytes per 0xA1 frame, 1..255 (255 gives the 260-byte frame with length byte 0).
  std::size_t dataBytesPerFrame = 255;
  std::optional<UnitFault> fault;
};

class SimulatedUnit : public UnitEndpoint {
 public:
  using Bytes = std::vector<std::uint8_t>;
  // Called with the log type (0..5) and the bytes of each upload that ended with 0xA4.
  using UploadHandler = std::function<void(int type, const Bytes& log)>;

  explicit SimulatedUnit(UnitLogStore store, SimulatedUnitOptions options = {});

  void receive(std::span<const std::uint8_t> fromGround) override;
  std::vector<std::uint8_t> transmit() override;

  // The line has gone quiet: bytes of an unfinished frame are judged as they stand (the
  // ground is asked to send again).
  void lineIdle();

  void onUpload(UploadHandler handler) { uploadHandler_ = std::move(handler); }
  // Called with the log type (0..3) each time the unit has erased a type's logs.
  void onErase(std::function<void(int type)> handler) { eraseHandler_ = std::move(handler); }

  const UnitLogStore& store() const { return store_; }
  // The last upload received for a type (0..5), if any.
  const std::optional<Bytes>& receivedUpload(int type) const { return uploads_.at(type); }
  int framesSent() const { return framesSent_; }
  // Every ground frame judged so far, in order: its code, or 0 for a rejected frame.
  const std::vector<std::uint8_t>& groundCodes() const { return groundCodes_; }

 private:
  enum class Phase { Idle, DownloadAcknowledged, Sending, EraseAcknowledged, Uploading };

  void takeFrame(const Bytes& frame);
  void answer(const Bytes& frame);
  void send(std::uint8_t code, std::span<const std::uint8_t> parameters = {});
  void sendNextData();
  // Puts a whole frame on the line, spoiled when the planned fault falls on it.
  void put(Bytes frame);

  UnitLogStore store_;
  SimulatedUnitOptions options_;
  UploadHandler uploadHandler_;
  std::function<void(int type)> eraseHandler_;

  Bytes input_;
  Bytes output_;
  Bytes lastFrame_;     // the frame sent last, as meant (faults spoil only the copy on the line)
  Bytes heldBack_;      // a frame replaced by a retransmission request, sent at the next frame
  int framesSent_ = 0;
  bool faultDone_ = false;

  Phase phase_ = Phase::Idle;
  int type_ = 0;
  Bytes outgoing_;            // the log (or counts) being sent
  std::size_t sentBytes_ = 0;
  Bytes upload_;
  std::array<std::optional<Bytes>, kUnitLogTypes> uploads_;
  std::vector<std::uint8_t> groundCodes_;
};

}  // namespace tavo
