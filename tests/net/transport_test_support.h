// Helpers for tests of the transports: loopback configurations on free ports, and waiting a
// bounded real time for a datagram or a condition.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include "net/net_config.h"
#include "net/transport.h"
#include "os/udp_socket.h"
#include "tests/support/free_ports.h"

namespace net {

inline NetConfig LoopbackConfig(uint16_t ipPort, uint16_t ipxPort) {
  NetConfig config;
  config.loopbackOnly = true;
  config.ipPort = ipPort;
  config.ipxPort = ipxPort;
  return config;
}

// Polls `done` for up to `ms` of real time; whether it came true.
inline bool WaitFor(const std::function<bool()>& done, int ms = 3000) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

struct Received {
  int answer = -1;
  int length = 0;
  std::vector<uint8_t> data;
  tNetAddress sender;
};

// Polls the transport for up to `ms` of real time; the first datagram or non-zero answer.
inline Received ReceiveWithin(tNetTransport& transport, int ms, int bufferSize = 500) {
  Received got;
  got.data.resize(static_cast<size_t>(bufferSize));
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  do {
    got.answer = transport.mReceive(got.data.data(), bufferSize, got.length, got.sender);
    if (got.answer != 0 || got.length > 0) {
      got.data.resize(static_cast<size_t>(got.length));
      return got;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  } while (std::chrono::steady_clock::now() < deadline);
  got.data.clear();
  return got;
}

// A raw socket's next datagram within `ms`; its length, or -1.
inline int RawReceiveWithin(os::UdpSocket& socket, int ms, std::vector<uint8_t>* data = nullptr) {
  std::vector<uint8_t> buffer(1500);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  do {
    socket.Wait(5, false);
    int length = socket.ReceiveFrom(buffer.data(), buffer.size(), nullptr);
    if (length >= 0) {
      if (data != nullptr) {
        data->assign(buffer.begin(), buffer.begin() + length);
      }
      return length;
    }
  } while (std::chrono::steady_clock::now() < deadline);
  return -1;
}

inline bool BindRaw(os::UdpSocket& socket, uint16_t port) {
  return socket.Open() && socket.Bind({os::kIpv4Loopback, port}) == os::BindResult::Ok;
}

}  // namespace net
