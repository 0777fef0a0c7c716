// One UDP datagram socket: open, bind, broadcast, send, receive and wait. The network transports
// run it on their worker threads; a closed socket answers every call with a failure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "os/ipv4_endpoint.h"

namespace os {

enum class BindResult { Ok, InUse, Failed };

struct SocketReadiness {
  bool readable = false;
  bool writable = false;
};

class UdpSocket {
 public:
  UdpSocket() = default;
  ~UdpSocket();
  UdpSocket(const UdpSocket&) = delete;
  UdpSocket& operator=(const UdpSocket&) = delete;

  bool Open();
  bool IsOpen() const { return fd_ >= 0; }
  void Close();
  bool EnableBroadcast();
  // No address reuse: a port that another socket holds answers InUse.
  BindResult Bind(const Ipv4Endpoint& local);
  std::optional<Ipv4Endpoint> LocalEndpoint() const;

  // False when the datagram was not handed to the system.
  bool SendTo(const Ipv4Endpoint& to, const uint8_t* bytes, size_t length);
  // Takes one datagram without blocking. Answers its full length, which is larger than
  // `capacity` when it was cut; -1 when none was waiting or on an error.
  int ReceiveFrom(uint8_t* buffer, size_t capacity, Ipv4Endpoint* from);
  // Waits at most timeoutMs for a datagram to read or, when asked, room to send.
  SocketReadiness Wait(int timeoutMs, bool wantWrite);

 private:
  int fd_ = -1;
};

}  // namespace os
