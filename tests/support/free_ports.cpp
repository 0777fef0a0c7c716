// Finding free loopback ports: the system picks one, and the ones after it are tried.
#include "tests/support/free_ports.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include "os/udp_socket.h"

namespace testing_support {

// Binds a system-chosen loopback port and its successors, starting over up to 200 times until a
// whole run binds. The sockets are held only during an attempt, so the returned ports are unbound
// again and the caller should bind them soon.
uint16_t FreeUdpPortRun(int count) {
  for (int attempt = 0; attempt < 200; ++attempt) {
    std::vector<std::unique_ptr<os::UdpSocket>> held;
    auto first = std::make_unique<os::UdpSocket>();
    if (!first->Open() || first->Bind({os::kIpv4Loopback, 0}) != os::BindResult::Ok) {
      continue;
    }
    uint16_t port = first->LocalEndpoint().value_or(os::Ipv4Endpoint{}).port;
    held.push_back(std::move(first));
    // The last port must not pass 65535: from 65530 a run of 6 fits, a run of 7 does not.
    bool free = port != 0 && port + count <= 0x10000;
    for (int i = 1; i < count && free; ++i) {
      auto next = std::make_unique<os::UdpSocket>();
      free = next->Open() &&
             next->Bind({os::kIpv4Loopback, static_cast<uint16_t>(port + i)}) == os::BindResult::Ok;
      held.push_back(std::move(next));
    }
    if (free) {
      return port;
    }
  }
  throw std::runtime_error("no run of free UDP ports");
}

}  // namespace testing_support
