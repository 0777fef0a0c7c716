// The transport interface's shared parts and the transport registry.
#include "net/transport.h"

namespace net {

bool tNetTransport::mAcceptsAddress(const tNetAddress& address) const {
  tNetAddress local = mGetLocalAddress();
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
