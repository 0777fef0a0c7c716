// Turning texts into IPv4 addresses, and finding this machine's own: dotted addresses, host
// names through the system's resolver, and the interfaces' addresses.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace os {

// A dotted address "a.b.c.d" only; host byte order.
std::optional<uint32_t> ParseIpv4(const std::string& text);
// The first IPv4 address that the resolver gives for the name. This may ask the network.
std::optional<uint32_t> ResolveIpv4Host(const std::string& name);
// The first IPv4 address of an interface that is up and not the loopback.
std::optional<uint32_t> FirstNonLoopbackIpv4();

}  // namespace os
