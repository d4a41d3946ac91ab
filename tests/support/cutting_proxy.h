#pragma once
// A loopback TCP proxy that cuts the connection it carries once the client has sent a given
// number of bytes: a network that drops in the middle of a conversation.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <thread>

namespace tavo::test {

class CuttingProxy {
 public:
  // Forwards connections on a free loopback port to `targetPort`; each one is cut after the
  // client sent `cutAfter` bytes.
  CuttingProxy(int targetPort, std::size_t cutAfter) : target_(targetPort), cutAfter_(cutAfter) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(0);
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    listen(listener_, 4);
    thread_ = std::thread([this] { serve(); });
  }
  ~CuttingProxy() {
    stop_ = true;
    shutdown(listener_, SHUT_RDWR);
    thread_.join();
    close(listener_);
  }
  CuttingProxy(const CuttingProxy&) = delete;
  CuttingProxy& operator=(const CuttingProxy&) = delete;

  int port() const { return port_; }
  bool cut() const { return cut_; }

 private:
  static sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    return address;
  }

  void serve() {
    while (!stop_) {
      pollfd waiting{listener_, POLLIN, 0};
      if (poll(&waiting, 1, 100) <= 0) continue;
      const int client = accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      const int server = socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in address = loopback(target_);
      if (connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) forward(client, server);
      close(server);
      close(client);
    }
  }

  void forward(int client, int server) {
    std::size_t sent = 0;
    char buffer[8192];
    while (!stop_) {
      pollfd ends[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
      if (poll(ends, 2, 100) <= 0) continue;
      for (int i = 0; i < 2; ++i) {
        if (!(ends[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        ssize_t n = read(ends[i].fd, buffer, sizeof buffer);
        if (n <= 0) return;
        if (i == 0) {
          if (sent + static_cast<std::size_t>(n) >= cutAfter_) {
            n = static_cast<ssize_t>(cutAfter_ - sent);
            if (n > 0) write(server, buffer, static_cast<std::size_t>(n));
            cut_ = true;
            return;  // both ends are closed by the caller
          }
          sent += static_cast<std::size_t>(n);
        }
        if (write(ends[1 - i].fd, buffer, static_cast<std::size_t>(n)) != n) return;
      }
    }
  }

  int target_;
  std::size_t cutAfter_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<bool> cut_{false};
  std::thread thread_;
};

}  // namespace tavo::test
