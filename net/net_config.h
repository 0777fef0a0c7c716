// Where the network library binds and broadcasts, filled from the environment (never from the
// settings file, whose keys stay the game's). With `loopbackOnly` the library never reaches
// beyond this machine: it binds 127.0.0.1, refuses other destinations and looks up no host
// names. Every test runs that way.
//
//   QOR2_NET_LOOPBACK_ONLY   1 keeps all traffic on 127.0.0.0/8
//   QOR2_NET_BIND            dotted address to bind (default: every interface)
//   QOR2_NET_PORT            the IP transport's first port (27000; 0 lets the system choose)
//   QOR2_NET_PORT_TRIES      how many ports from there may be tried (2)
//   QOR2_NET_IPX_PORT        the first UDP port of the emulated IPX transport (28000)
//   QOR2_NET_BROADCAST       IP broadcast targets, "a.b.c.d:port,..." (default below)
//   QOR2_NET_IPX_BROADCAST   IPX broadcast targets, the same form
//   QOR2_NET_LOCAL_ADDRESS   the address this machine tells peers (default: its first interface)
//   QOR2_NET_GUID            seed of the player GUID's generator, in hexadecimal
//   QOR2_SERIAL_PORTS        the serial transport's ports, "NAME=PATH,..." in the order listed
//                            (at most nine; unset: COM1 to COM9 on /dev/ttyS0 to /dev/ttyS8;
//                            set but empty: none)
//   QOR2_MODEMS              the modem transport's lines, ';' between entries
//                            "NAME=PATH[,speed=N][,rtscts=yes|no][,modemcontrol=yes|no][,guard=MS]"
//                            (defaults 115200, no RTS/CTS, modem control, 1000 ms guard time);
//                            unset or empty: none, and the game offers no modem play
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "os/ipv4_endpoint.h"
#include "os/modem_service.h"

namespace net {

// Looks a host name up; none when it has no IPv4 address.
using HostResolver = std::function<std::optional<uint32_t>(const std::string& name)>;

// A serial port the game lists by its name.
struct SerialPortEntry {
  std::string name;  // compared exactly
  std::string path;
  bool operator==(const SerialPortEntry&) const = default;
};

constexpr size_t kMaxSerialPorts = 9;

struct NetConfig {
  bool loopbackOnly = false;
  uint32_t bindAddress = 0;  // 0: every interface
  uint16_t ipPort = 27000;   // 0: any free port
  int portTries = 2;
  uint16_t ipxPort = 28000;
  // Empty: 255.255.255.255 (127.0.0.1 when loopback-only) on each port the transport may have.
  std::vector<os::Ipv4Endpoint> ipBroadcastTargets;
  // Empty: 127.0.0.1 on the first four IPX ports when loopback-only, else 255.255.255.255 on the
  // first two.
  std::vector<os::Ipv4Endpoint> ipxBroadcastTargets;
  std::optional<uint32_t> localAddress;
  std::optional<uint32_t> guidSeed;
  HostResolver resolver;                        // null: the system's resolver
  std::vector<SerialPortEntry> serialPorts;     // none unless filled in
  std::vector<os::ModemLineConfig> modemLines;  // none unless filled in

  // The address to bind: 127.0.0.1 when loopback-only.
  uint32_t EffectiveBindAddress() const;
  // True when a datagram may go to this address.
  bool Allows(uint32_t address) const;
  std::vector<os::Ipv4Endpoint> IpBroadcastTargets() const;
  std::vector<os::Ipv4Endpoint> IpxBroadcastTargets() const;
  // The address peers are told: the bound one, else the configured one, else the machine's
  // first interface, else the loopback.
  uint32_t AdvertisedAddress() const;
};

NetConfig NetConfigFromEnvironment();

// A port written in plain decimal, 1 to 65535; none for anything else ("+1", "0x10", "").
std::optional<uint16_t> ParsePortNumber(const std::string& text);

// "NAME=PATH" entries separated by commas, at most kMaxSerialPorts; an entry without a name or a
// path, or with a name listed before, is skipped.
std::vector<SerialPortEntry> ParseSerialPortList(const std::string& text);

// The modem lines of QOR2_MODEMS's form. An entry without a name or a path, with a name listed
// before, or with an option that does not read (an unknown one, a speed no line takes, a guard
// time outside 0 to 10000 ms) is skipped whole.
std::vector<os::ModemLineConfig> ParseModemList(const std::string& text);

// "a.b.c.d:port" texts separated by commas; entries that do not read are skipped.
std::vector<os::Ipv4Endpoint> ParseEndpointList(const std::string& text);

}  // namespace net
