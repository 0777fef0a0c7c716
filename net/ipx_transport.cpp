// The emulated IPX transport's addresses.
#include "net/ipx_transport.h"

#include "net/net_result.h"

namespace net {
namespace {

// Packs an IPv4 address and UDP port into an IPX-shaped address and unpacks it again, so that the
// layers above see only IPX addresses while UDP carries the data. IpxAddress builds the block for
// this machine and for senders; Endpoint reverses it when mTransmit needs a destination. The two
// must agree on the byte positions.
constexpr uint8_t kIpxFamily = 6;

}  // namespace

tIPXTransport::tIPXTransport(const NetConfig& config, tNetLog& log)
    : DatagramTransportBase("IPX", config, log, config.ipxPort) {}

tIPXTransport::~tIPXTransport() { mShutdown(); }

// Bytes: 06 00, network 00 00 00 00, node = IPv4 (4 bytes) + UDP port (big-endian), socket
// number (big-endian): 27000 plus the port's place in the emulation's range, or for a node
// outside that range its UDP port.
tNetAddress tIPXTransport::IpxAddress(const os::Ipv4Endpoint& node) const {
  tNetAddress address;
  address.kind = kAddressTransport;
  address.len = kIpxAddressLength;
  address.bytes[0] = kIpxFamily;
  for (int i = 0; i < 4; ++i) {
    address.bytes[6 + i] = static_cast<uint8_t>(node.address >> (24 - 8 * i));
  }
  address.bytes[10] = static_cast<uint8_t>(node.port >> 8);
  address.bytes[11] = static_cast<uint8_t>(node.port);
  // With a base port of 28000, port 28001 has offset 1 and gets socket 27001. The socket is for
  // display to peers only in the sense that Endpoint never reads it back.
  int offset = node.port - basePort_;
  uint16_t socket = offset >= 0 && offset < config_.portTries
                        ? static_cast<uint16_t>(kIpxSocketNumber + offset)
                        : node.port;
  address.bytes[12] = static_cast<uint8_t>(socket >> 8);
  address.bytes[13] = static_cast<uint8_t>(socket);
  return address;
}

tNetAddress tIPXTransport::LocalAddressFor(const os::Ipv4Endpoint& self) const {
  return IpxAddress(self);
}

tNetAddress tIPXTransport::SenderAddress(const os::Ipv4Endpoint& from) const {
  return IpxAddress(from);
}

int tIPXTransport::mEnumerateDevices(const iString&, uint32_t, std::vector<iString>& devices) {
  devices.clear();
  // An empty list is a success here, and clearing removes whatever the caller had in it.
  return kNetOk;
}

int tIPXTransport::mSetAddress(const iString&, const iString&) { return kNetOk; }

int tIPXTransport::mHangUp() { return kNetOk; }

int tIPXTransport::mTransmit(const tNetAddress& destination, const uint8_t* bytes, int length) {
  if (destination.kind == kAddressBroadcast) {
    for (const os::Ipv4Endpoint& target : config_.IpxBroadcastTargets()) {
      Queue(target, bytes, length);
    }
    return kNetOk;
  }
  std::optional<os::Ipv4Endpoint> node = Endpoint(destination);
  return node ? Queue(*node, bytes, length) : kNetFailure;
}

std::optional<os::Ipv4Endpoint> tIPXTransport::Endpoint(const tNetAddress& address) const {
  // The length test comes before the node bytes are used. The network and socket fields are not
  // compared, so differing values there still give a node.
  if (address.kind != kAddressTransport || address.len != kIpxAddressLength ||
      address.bytes[0] != kIpxFamily || address.bytes[1] != 0) {
    return std::nullopt;
  }
  os::Ipv4Endpoint node;
  for (int i = 0; i < 4; ++i) {
    // Four shifts by eight fill the whole 32-bit address, undoing the split in IpxAddress.
    node.address = node.address << 8 | address.bytes[6 + i];
  }
  // Big-endian: 6D 61 gives 28001.
  node.port = static_cast<uint16_t>(address.bytes[10] << 8 | address.bytes[11]);
  return node;
}

}  // namespace net
