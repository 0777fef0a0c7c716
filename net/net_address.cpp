// The address block's comparison and its UDP form.
#include "net/net_address.h"

#include <algorithm>

namespace net {
namespace {

// Compares address blocks and converts endpoints to and from their 16-byte UDP form. UdpAddress
// and DecodeUdpAddress mirror each other and build every number by shifts, so the bytes come out
// alike whatever the machine's byte order.
constexpr uint8_t kUdpFamily = 2;

}  // namespace

bool SameAddress(const tNetAddress& a, const tNetAddress& b) {
  if (a.kind != b.kind || a.len != b.len) {
    return false;
  }
  // len can hold up to 255 but the array has 32 bytes, so the clamp keeps the comparison inside
  // it.
  int length = std::min<int>(a.len, static_cast<int>(a.bytes.size()));
  return std::equal(a.bytes.begin(), a.bytes.begin() + length, b.bytes.begin());
}

tNetAddress UdpAddress(const os::Ipv4Endpoint& endpoint) {
  tNetAddress address;
  address.kind = kAddressTransport;
  address.len = kUdpAddressLength;
  address.bytes[0] = kUdpFamily;
  address.bytes[1] = 0;
  address.bytes[2] = static_cast<uint8_t>(endpoint.port >> 8);
  address.bytes[3] = static_cast<uint8_t>(endpoint.port);
  for (int i = 0; i < 4; ++i) {
    // High byte first: 0x7F000001 is stored as 127, 0, 0, 1.
    address.bytes[4 + i] = static_cast<uint8_t>(endpoint.address >> (24 - 8 * i));
  }
  return address;
}

std::optional<os::Ipv4Endpoint> DecodeUdpAddress(const tNetAddress& address) {
  if (address.kind != kAddressTransport || address.len != kUdpAddressLength ||
      address.bytes[0] != kUdpFamily || address.bytes[1] != 0) {
    return std::nullopt;
  }
  os::Ipv4Endpoint endpoint;
  // Bytes 105 and 120 give 105 * 256 + 120 = 27000.
  endpoint.port = static_cast<uint16_t>(address.bytes[2] << 8 | address.bytes[3]);
  for (int i = 0; i < 4; ++i) {
    endpoint.address = endpoint.address << 8 | address.bytes[4 + i];
  }
  return endpoint;
}

}  // namespace net
