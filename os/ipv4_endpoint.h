// An IPv4 address and UDP port in host byte order: the one address type that the socket layer
// hands up, so that nothing above os/ sees a sockaddr.
#pragma once

#include <cstdint>

namespace os {

struct Ipv4Endpoint {
  uint32_t address = 0;  // 127.0.0.1 is 0x7F000001
  uint16_t port = 0;

  friend bool operator==(const Ipv4Endpoint&, const Ipv4Endpoint&) = default;
};

constexpr uint32_t kIpv4Loopback = 0x7F000001;
constexpr uint32_t kIpv4Broadcast = 0xFFFFFFFF;

// 127.0.0.0/8.
constexpr bool IsLoopbackIpv4(uint32_t address) { return (address >> 24) == 127; }

}  // namespace os
