// The library's 34-byte address block, and the UDP form of its transport address.
//
// Layout: [0] kind, [1] length of the transport address, [2..33] the transport address
// zero-padded. A UDP address is 16 bytes: family 2 (little-endian, as the original socket
// address), port big-endian, the IPv4 address in network order, eight zero bytes. It travels
// inside packets, so its bytes are fixed here explicitly and never copied from a system struct.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "os/ipv4_endpoint.h"

namespace net {

// Kinds of address block; stored in packets, never renumbered.
enum tNetAddressKind : uint8_t {
  kAddressUnresolved = 0,  // the routing record names the player whose address is meant
  kAddressBroadcast = 1,
  kAddressServer = 2,
  kAddressLocal = 3,  // this machine: delivered without the transport
  kAddressTransport = 4,
};

struct tNetAddress {
  uint8_t kind = kAddressUnresolved;
  uint8_t len = 0;
  std::array<uint8_t, 32> bytes{};
};

constexpr int kNetAddressWireSize = 34;
constexpr uint8_t kUdpAddressLength = 16;
constexpr uint8_t kIpxAddressLength = 14;

// The library's own equality: only the kinds are compared.
inline bool SameKind(const tNetAddress& a, const tNetAddress& b) { return a.kind == b.kind; }
// Kind, length and the address bytes within the length.
bool SameAddress(const tNetAddress& a, const tNetAddress& b);

// A kind-4 block holding the UDP address of the endpoint.
tNetAddress UdpAddress(const os::Ipv4Endpoint& endpoint);
// The endpoint of a kind-4 UDP block; none for any other kind, length or family.
std::optional<os::Ipv4Endpoint> DecodeUdpAddress(const tNetAddress& address);

}  // namespace net
