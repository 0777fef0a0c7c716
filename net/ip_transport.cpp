// The IP transport's addresses and peer.
#include "net/ip_transport.h"

#include <string>

#include "net/net_result.h"
#include "os/ipv4_lookup.h"

namespace net {
namespace {

// Sends datagrams to one peer chosen by text, to the configured broadcast targets, or to an
// address carried in the destination. mSetAddress fills a local endpoint and stores it only after
// the text, port and config checks have passed, so a failed call leaves the earlier peer in force.
// mTransmit and mGetPeerAddress use peer_ only while peerSet_ is true.
constexpr size_t kMaxAddressText = 80;

}  // namespace

tIPTransport::tIPTransport(const NetConfig& config, tNetLog& log)
    : DatagramTransportBase("IP", config, log, config.ipPort) {}

// Shuts down while this class's overrides are still in place; a virtual call from the base
// destructor would no longer reach them.
tIPTransport::~tIPTransport() { mShutdown(); }

tNetAddress tIPTransport::LocalAddressFor(const os::Ipv4Endpoint& self) const {
  return UdpAddress(self);
}

tNetAddress tIPTransport::SenderAddress(const os::Ipv4Endpoint& from) const {
  return UdpAddress(from);
}

std::optional<os::Ipv4Endpoint> tIPTransport::Endpoint(const tNetAddress& address) const {
  return DecodeUdpAddress(address);
}

int tIPTransport::mEnumerateDevices(const iString&, uint32_t, std::vector<iString>&) {
  return kNetNotSupported;
}

std::optional<uint32_t> tIPTransport::LookUpHost(const std::string& name) const {
  // Under the loopback guard no name ever reaches a resolver; only this machine's own name reads.
  if (config_.loopbackOnly) {
    return name == "localhost" ? std::optional<uint32_t>(os::kIpv4Loopback) : std::nullopt;
  }
  // A resolver given in the config takes the place of the system lookup.
  return config_.resolver ? config_.resolver(name) : os::ResolveIpv4Host(name);
}

int tIPTransport::mSetAddress(const iString& address, const iString&) {
  std::string text = address.IsEmpty() ? std::string("Not initialized") : address.Text();
  // Text without a port keeps this transport's own bound port, so the peer is expected on the same
  // number.
  os::Ipv4Endpoint peer{0, BoundPort()};
  if (static_cast<unsigned char>(text[0]) > '9') {
    std::optional<uint32_t> found = LookUpHost(text);
    if (!found) {
      return kNetHostNotFound;
    }
    peer.address = *found;
  } else {
    if (text.size() >= kMaxAddressText) {
      return kNetTooLong;
    }
    size_t colon = text.find(':');
    // Without a colon the position is npos, and substr then takes the whole text.
    std::optional<uint32_t> parsed = os::ParseIpv4(text.substr(0, colon));
    if (!parsed || *parsed == os::kIpv4Broadcast) {
      return kNetNotAllowed;
    }
    peer.address = *parsed;
    if (colon != std::string::npos) {
      std::optional<uint16_t> port = ParsePortNumber(text.substr(colon + 1));
      if (!port) {
        return kNetNotAllowed;
      }
      peer.port = *port;
    }
  }
  // Applies to looked-up names as well as typed addresses, before the peer is stored.
  if (!config_.Allows(peer.address)) {
    return kNetNotAllowed;
  }
  peer_ = peer;
  peerSet_ = true;
  log_.Log("%s resolves to %d.%d.%d.%d:%d\n", address.DisplaySafe().c_str(),
           int(peer.address >> 24), int(peer.address >> 16 & 0xFF), int(peer.address >> 8 & 0xFF),
           int(peer.address & 0xFF), int(peer.port));
  return kNetOk;
}

int tIPTransport::mHangUp() {
  peerSet_ = false;
  return kNetOk;
}

std::optional<tNetAddress> tIPTransport::mGetPeerAddress() const {
  return peerSet_ ? std::optional<tNetAddress>(UdpAddress(peer_)) : std::nullopt;
}

int tIPTransport::mTransmit(const tNetAddress& destination, const uint8_t* bytes, int length) {
  switch (destination.kind) {
    case kAddressTransport: {
      std::optional<os::Ipv4Endpoint> to = Endpoint(destination);
      return to ? Queue(*to, bytes, length) : kNetFailure;
    }
    case kAddressBroadcast:
      for (const os::Ipv4Endpoint& target : config_.IpBroadcastTargets()) {
        Queue(target, bytes, length);
      }
      // The answer is the same whatever the single sends returned, and also when there are no
      // targets.
      return kNetOk;
    case kAddressServer:
      return peerSet_ ? Queue(peer_, bytes, length) : kNetFailure;
    default:
      return kNetFailure;
  }
}

}  // namespace net
