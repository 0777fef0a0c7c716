// A game server heard of (opcode 1), kept in the server list by its GUID.
//
// 1: u16 a value of the writer's (not read), str server name, u64 server GUID, the server's IPv4
//    address (4 bytes, network order), u16 its port.
#include <algorithm>

#include "net/net_error.h"
#include "net/netimp.h"
#include "os/ticks.h"

namespace net {

void tNetImp::mHandleEnumerateServerPacket(tNetStream& stream) {
  uint16_t value = 0, port = 0;
  iString name;
  uint64_t guid = 0;
  uint32_t ipv4 = 0;
  try {
    stream.mRead16(value).mReadString(name).mRead64(guid).mRead32(ipv4).mRead16(port);
  } catch (const NetError&) {
    log_.Log("mHandleEnumerateServerPacket: Error!\n");
    return;
  }
  tNetAddress address = UdpAddress({ipv4, port});
  auto known = std::find_if(servers_.begin(), servers_.end(),
                            [guid](const auto& server) { return server->guid == guid; });
  if (known != servers_.end()) {
    // Renamed or moved; when it was last heard of stays as it was.
    (*known)->address = address;
    (*known)->name = name;
    return;
  }
  auto server = std::make_unique<tNetServer>();
  server->name = name;
  server->guid = guid;
  server->address = address;
  server->lastHeard = os::TickMs();
  servers_.push_back(std::move(server));
}

}  // namespace net
