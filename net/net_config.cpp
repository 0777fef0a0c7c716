// The network configuration from the environment, and the loopback guard's rules.
#include "net/net_config.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "os/ipv4_lookup.h"

namespace net {
namespace {

// Turns environment texts into a NetConfig and works out from it where the library binds, sends
// and broadcasts. NetConfigFromEnvironment starts from the struct's defaults and hands each text
// to a strict parser; text that does not read is dropped without a report, leaving a default or a
// shorter list. The NetConfig methods compute their answers on each call, so a later change to a
// field such as loopbackOnly takes effect at once. This helper treats an empty variable as unset.
const char* Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0' ? value : nullptr;
}

// A decimal number within [low, high], every character a digit.
std::optional<long> StrictNumber(const std::string& text, long low, long high) {
  // At most nine digits keep the value below 1000000000, which fits even a 32-bit long, so the
  // loop cannot overflow. Leading zeros count towards the nine.
  if (text.empty() || text.size() > 9) {
    return std::nullopt;
  }
  long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    value = value * 10 + (c - '0');
  }
  if (value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

std::vector<os::Ipv4Endpoint> OnPorts(uint32_t address, uint16_t firstPort, int count) {
  std::vector<os::Ipv4Endpoint> targets;
  // The sum is an int, so it passes 65535 without wrapping and ends the loop: first port 65535
  // with count 2 gives one target, not a second on port 0.
  for (int i = 0; i < count && firstPort + i <= 0xFFFF; ++i) {
    targets.push_back({address, static_cast<uint16_t>(firstPort + i)});
  }
  return targets;
}

// Splits at `separator`; the pieces may be empty.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (;;) {
    size_t end = text.find(separator, start);
    // "a,,b" gives "a", "" and "b", and an empty text gives one empty piece. The result is
    // therefore never empty, which ParseModemList needs when it takes the first field.
    pieces.push_back(
        text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) {
      return pieces;
    }
    start = end + 1;
  }
}

// "NAME=PATH", both parts non-empty.
std::optional<std::pair<std::string, std::string>> NameAndPath(const std::string& entry) {
  // Only the first '=' separates, so a path may hold more of them: "A=b=c" gives the name "A" and
  // the path "b=c".
  size_t equals = entry.find('=');
  if (equals == std::string::npos || equals == 0 || equals + 1 == entry.size()) {
    return std::nullopt;
  }
  return std::make_pair(entry.substr(0, equals), entry.substr(equals + 1));
}

std::optional<bool> YesNo(const std::string& text) {
  if (text == "yes") {
    return true;
  }
  if (text == "no") {
    return false;
  }
  return std::nullopt;
}

// Reads one "key=value" option into the line; false when it does not read.
bool ApplyModemOption(const std::string& option, os::ModemLineConfig& line) {
  size_t equals = option.find('=');
  if (equals == std::string::npos) {
    return false;
  }
  std::string key = option.substr(0, equals), value = option.substr(equals + 1);
  if (key == "speed") {
    std::optional<long> speed = StrictNumber(value, 1, 1000000);
    os::LineSettings settings;
    settings.baud = static_cast<int>(speed.value_or(0));
    // The number must read and LineStateFor must accept it before the line's speed changes; the 0
    // used for an unreadable number never reaches the line.
    if (!speed || !os::LineStateFor(settings)) {
      return false;
    }
    line.speed = settings.baud;
    return true;
  }
  if (key == "guard") {
    std::optional<long> guard = StrictNumber(value, 0, 10000);
    // An unreadable guard time writes the present value back, and the result below reports the
    // failure.
    line.guardMs = static_cast<int>(guard.value_or(line.guardMs));
    return guard.has_value();
  }
  // Anything but exactly "yes" or "no" leaves this empty, so a known key with a bad value falls
  // through to the same refusal as an unknown key.
  std::optional<bool> on = YesNo(value);
  if (key == "rtscts" && on) {
    line.rtsCts = *on;
    return true;
  }
  if (key == "modemcontrol" && on) {
    line.modemControl = *on;
    return true;
  }
  return false;
}

}  // namespace

std::optional<uint16_t> ParsePortNumber(const std::string& text) {
  // The lower bound of 1 refuses "0"; a caller for whom 0 has a meaning must test for it first.
  std::optional<long> port = StrictNumber(text, 1, 0xFFFF);
  return port ? std::optional<uint16_t>(static_cast<uint16_t>(*port)) : std::nullopt;
}

uint32_t NetConfig::EffectiveBindAddress() const {
  return loopbackOnly ? os::kIpv4Loopback : bindAddress;
}

bool NetConfig::Allows(uint32_t address) const {
  return !loopbackOnly || os::IsLoopbackIpv4(address);
}

std::vector<os::Ipv4Endpoint> NetConfig::IpBroadcastTargets() const {
  // A configured list replaces the derived targets entirely; the two are never merged.
  if (!ipBroadcastTargets.empty()) {
    return ipBroadcastTargets;
  }
  return OnPorts(loopbackOnly ? os::kIpv4Loopback : os::kIpv4Broadcast, ipPort, portTries);
}

std::vector<os::Ipv4Endpoint> NetConfig::IpxBroadcastTargets() const {
  if (!ipxBroadcastTargets.empty()) {
    return ipxBroadcastTargets;
  }
  return loopbackOnly ? OnPorts(os::kIpv4Loopback, ipxPort, 4)
                      : OnPorts(os::kIpv4Broadcast, ipxPort, 2);
}

uint32_t NetConfig::AdvertisedAddress() const {
  if (EffectiveBindAddress() != 0) {
    return EffectiveBindAddress();
  }
  if (localAddress) {
    return *localAddress;
  }
  return os::FirstNonLoopbackIpv4().value_or(os::kIpv4Loopback);
}

std::vector<SerialPortEntry> ParseSerialPortList(const std::string& text) {
  std::vector<SerialPortEntry> ports;
  for (const std::string& entry : Split(text, ',')) {
    // The limit counts accepted ports, so skipped entries use up no place.
    if (ports.size() == kMaxSerialPorts) {
      break;
    }
    std::optional<std::pair<std::string, std::string>> named = NameAndPath(entry);
    if (!named) {
      continue;
    }
    SerialPortEntry port{named->first, named->second};
    // The first entry of a name wins; names differing only in case count as different.
    if (std::none_of(ports.begin(), ports.end(),
                     [&](const SerialPortEntry& listed) { return listed.name == port.name; })) {
      ports.push_back(std::move(port));
    }
  }
  return ports;
}

std::vector<os::ModemLineConfig> ParseModemList(const std::string& text) {
  std::vector<os::ModemLineConfig> lines;
  for (const std::string& entry : Split(text, ';')) {
    std::vector<std::string> fields = Split(entry, ',');
    std::optional<std::pair<std::string, std::string>> named = NameAndPath(fields[0]);
    if (!named) {
      continue;
    }
    os::ModemLineConfig line;
    line.name = named->first;
    line.path = named->second;
    // Options apply from left to right, so the last of a repeated key holds. The first one refused
    // stops the pass and may leave the line half filled, which is harmless because the line is
    // then not added.
    bool readable = std::all_of(fields.begin() + 1, fields.end(), [&](const std::string& option) {
      return ApplyModemOption(option, line);
    });
    bool listed = std::any_of(lines.begin(), lines.end(), [&](const os::ModemLineConfig& other) {
      return other.name == line.name;
    });
    if (readable && !listed) {
      lines.push_back(std::move(line));
    }
  }
  return lines;
}

std::vector<os::Ipv4Endpoint> ParseEndpointList(const std::string& text) {
  std::vector<os::Ipv4Endpoint> endpoints;
  for (const std::string& entry : Split(text, ',')) {
    size_t colon = entry.find(':');
    if (colon != std::string::npos) {
      std::optional<uint32_t> address = os::ParseIpv4(entry.substr(0, colon));
      std::optional<uint16_t> port = ParsePortNumber(entry.substr(colon + 1));
      if (address && port) {
        endpoints.push_back({*address, *port});
      }
    }
  }
  return endpoints;
}

NetConfig NetConfigFromEnvironment() {
  NetConfig config;
  if (const char* value = Variable("QOR2_NET_LOOPBACK_ONLY")) {
    // Any non-empty value except exactly "0" turns the guard on, even "no" or "00".
    config.loopbackOnly = std::string(value) != "0";
  }
  if (const char* value = Variable("QOR2_NET_BIND")) {
    config.bindAddress = os::ParseIpv4(value).value_or(0);
  }
  if (const char* value = Variable("QOR2_NET_PORT")) {
    // "0" is tested first because ParsePortNumber refuses it; other unreadable text keeps the
    // default port.
    config.ipPort =
        std::string(value) == "0" ? uint16_t{0} : ParsePortNumber(value).value_or(config.ipPort);
  }
  if (const char* value = Variable("QOR2_NET_PORT_TRIES")) {
    config.portTries = static_cast<int>(StrictNumber(value, 1, 64).value_or(config.portTries));
  }
  if (const char* value = Variable("QOR2_NET_IPX_PORT")) {
    config.ipxPort = ParsePortNumber(value).value_or(config.ipxPort);
  }
  if (const char* value = Variable("QOR2_NET_BROADCAST")) {
    // If no entry reads, the list stays empty and IpBroadcastTargets falls back to its derived
    // targets.
    config.ipBroadcastTargets = ParseEndpointList(value);
  }
  if (const char* value = Variable("QOR2_NET_IPX_BROADCAST")) {
    config.ipxBroadcastTargets = ParseEndpointList(value);
  }
  if (const char* value = Variable("QOR2_NET_LOCAL_ADDRESS")) {
    // An unreadable address leaves this unset, and AdvertisedAddress goes on to the machine's
    // interfaces.
    config.localAddress = os::ParseIpv4(value);
  }
  if (const char* value = Variable("QOR2_NET_GUID")) {
    char* end = nullptr;
    unsigned long seed = std::strtoul(value, &end, 16);
    // The whole text must have been consumed, so "12xy" leaves the seed unset. An empty text would
    // pass this test as 0, but Variable has already ruled it out.
    if (end != nullptr && *end == '\0') {
      config.guidSeed = static_cast<uint32_t>(seed);
    }
  }
  // Read apart from Variable: an empty value is a choice here, "no serial ports".
  if (const char* value = std::getenv("QOR2_SERIAL_PORTS")) {
    config.serialPorts = ParseSerialPortList(value);
  } else {
    for (size_t n = 0; n < kMaxSerialPorts; ++n) {
      config.serialPorts.push_back(
          {"COM" + std::to_string(n + 1), "/dev/ttyS" + std::to_string(n)});
    }
  }
  if (const char* value = Variable("QOR2_MODEMS")) {
    config.modemLines = ParseModemList(value);
  }
  return config;
}

}  // namespace net
