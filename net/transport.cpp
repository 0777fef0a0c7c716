// The transport interface's shared parts and the transport registry.
#include "net/transport.h"

#include <cstring>

#include "net/net_result.h"

namespace net {

// Copies a transport's packets out to its caller and finds transports by name. The size check
// comes before any write, so a refused packet leaves buffer, length and sender unchanged.
int CopyReceivedPacket(const tTransportPacket& packet, uint8_t* buffer, int size, int& length,
                       tNetAddress& sender) {
  if (packet.length > size) {
    return kNetBufferTooSmall;
  }
  std::memcpy(buffer, packet.data.data(), static_cast<size_t>(packet.length));
  length = packet.length;
  sender.kind = packet.kind;
  sender.len = packet.len;
  sender.bytes = packet.addr;
  return kNetOk;
}

bool tNetTransport::mAcceptsAddress(const tNetAddress& address) const {
  tNetAddress local = mGetLocalAddress();
  // The first two bytes are compared only when the local address has them; a shorter one matches
  // on kind and length alone.
  return address.kind == kAddressTransport && address.len == local.len &&
         (local.len < 2 ||
          (address.bytes[0] == local.bytes[0] && address.bytes[1] == local.bytes[1]));
}

tNetTransport* TransportRegistry::Find(const iString& name) const {
  for (const auto& transport : transports_) {
    if (transport->mGetName() == name) {
      return transport.get();
    }
  }
  return nullptr;
}

}  // namespace net
