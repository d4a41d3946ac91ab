/*
 * Opens the master side of a pseudo-terminal in raw, non-blocking mode and moves bytes through it.
 * read() takes everything waiting at that moment and never blocks. write() sends a span either at
 * once or one byte per kByteTime, and gives up once that time plus two seconds has passed. The
 * constructor must succeed before any other call, and the destructor closes the descriptor.
 */
#include "pty_line.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace tavo::sim {

PtyLine::PtyLine() {
  // O_NONBLOCK makes ::read return EAGAIN at once when nothing waits, which is what ends the loop
  // in read(). O_NOCTTY keeps the master from becoming the process's controlling terminal.
  fd_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd_ < 0) throw std::runtime_error(std::string("posix_openpt: ") + std::strerror(errno));
  termios raw{};
  if (grantpt(fd_) != 0 || unlockpt(fd_) != 0 || tcgetattr(fd_, &raw) != 0) {
    // The reason is copied before close, because close may change errno.
    const std::string why = std::strerror(errno);
    ::close(fd_);
    throw std::runtime_error("pseudo-terminal: " + why);
  }
  cfmakeraw(&raw);
  tcsetattr(fd_, TCSANOW, &raw);
  // ptsname returns static storage, so the path is copied into device_ for the ground program to
  // open.
  device_ = ptsname(fd_);
}

PtyLine::~PtyLine() {
  if (fd_ >= 0) ::close(fd_);
}

std::vector<std::uint8_t> PtyLine::read() {
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[512];
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n > 0) {
      bytes.insert(bytes.end(), buffer, buffer + n);
      continue;
    }
    // A signal only interrupts the read, so it is retried. A return of 0, or any other error, ends
    // the drain.
    if (n < 0 && errno == EINTR) continue;
    return bytes;  // EAGAIN: nothing more; EIO: the port side is closed
  }
}

void PtyLine::write(std::span<const std::uint8_t> bytes, bool paced) {
  const auto start = std::chrono::steady_clock::now();
  // Paced writes go one byte per ::write. Unpaced ones hand over all that remains each time.
  const std::size_t step = paced ? 1 : bytes.size();
  std::size_t done = 0;
  // A port side that never reads (a full buffer) does not hold the unit forever.
  const auto deadline = start + kByteTime * static_cast<long>(bytes.size()) + std::chrono::seconds(2);
  while (done < bytes.size() && std::chrono::steady_clock::now() < deadline) {
    // Each byte's slot is measured from start, not from the previous write. A late byte does not
    // delay the ones after it, and a retry after poll does not sleep at all once its slot has
    // passed.
    if (paced) std::this_thread::sleep_until(start + kByteTime * static_cast<long>(done));
    const ssize_t n = ::write(fd_, bytes.data() + done, std::min(step, bytes.size() - done));
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
      pollfd p{fd_, POLLOUT, 0};
      // Waits at most 10 ms for room, so the loop can check the deadline again.
      poll(&p, 1, 10);
    } else {
      // The bytes not yet written are dropped.
      return;  // no one on the port side
    }
  }
}

}  // namespace tavo::sim
