// The transport registry.
#include "net/transport.h"

namespace net {

tNetTransport* TransportRegistry::Find(const iString& name) const {
  for (const auto& transport : transports_) {
    if (transport->mGetName() == name) {
      return transport.get();
    }
  }
  return nullptr;
}

}  // namespace net
