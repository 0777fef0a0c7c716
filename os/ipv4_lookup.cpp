// IPv4 look-ups through inet_pton, getaddrinfo and getifaddrs.
#include "os/ipv4_lookup.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "os/ipv4_endpoint.h"

namespace os {

// Gets an IPv4 address from a dotted text, from the resolver or from the machine's interfaces, in
// host byte order, with nullopt when there is none. The two functions that walk a system list stop
// at the first match and free the list before they return.
std::optional<uint32_t> ParseIpv4(const std::string& text) {
  in_addr address = {};
  if (inet_pton(AF_INET, text.c_str(), &address) != 1) {
    return std::nullopt;
  }
  return ntohl(address.s_addr);
}

std::optional<uint32_t> ResolveIpv4Host(const std::string& name) {
  addrinfo hints = {};
  hints.ai_family = AF_INET;
  // Naming one socket type keeps getaddrinfo from listing the same address once for each type.
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) {
    return std::nullopt;
  }
  std::optional<uint32_t> result;
  for (addrinfo* entry = found; entry != nullptr && !result; entry = entry->ai_next) {
    if (entry->ai_family == AF_INET && entry->ai_addrlen >= sizeof(sockaddr_in)) {
      result = ntohl(reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr.s_addr);
    }
  }
  freeaddrinfo(found);
  return result;
}

std::optional<uint32_t> FirstNonLoopbackIpv4() {
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) {
    return std::nullopt;
  }
  std::optional<uint32_t> result;
  for (ifaddrs* entry = interfaces; entry != nullptr && !result; entry = entry->ifa_next) {
    // An interface without an address has a null ifa_addr, so that is tested before the family is
    // read.
    if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET ||
        (entry->ifa_flags & IFF_UP) == 0) {
      continue;
    }
    uint32_t address =
        ntohl(reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr);
    if (!IsLoopbackIpv4(address)) {
      result = address;
    }
  }
  freeifaddrs(interfaces);
  return result;
}

}  // namespace os
