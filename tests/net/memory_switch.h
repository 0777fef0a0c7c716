// An in-memory network for library tests: transports that hand datagrams to each other through
// a switch, which can lose, repeat and reorder them from a seeded generator, so that every run
// sees the same faults. Addresses are UDP blocks of 127.0.0.1 and the node's port.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "net/net_config.h"
#include "net/net_result.h"
#include "net/transport.h"
#include "os/ipv4_lookup.h"

namespace net {

// Stands in for a UDP network inside one process. A transport's mTransmit wraps the bytes in a
// Datagram and passes it to MemorySwitch::Send, which records it, applies the faults and puts the
// copies straight into the receiving transport's inbox, from which mReceive takes one per call.
// mStartup registers a transport under its port and mShutdown removes it; a port that is not
// registered receives nothing. The switch holds plain pointers to the transports and they hold a
// reference to it, so it must outlive them.
struct Datagram {
  os::Ipv4Endpoint from;
  os::Ipv4Endpoint to;
  std::vector<uint8_t> bytes;
};

struct SwitchFaults {
  double loss = 0;
  double duplicate = 0;
  double reorder = 0;  // chance that a datagram overtakes the one before it
  uint32_t seed = 1;
};

class SwitchTransport;

class MemorySwitch {
 public:
  explicit MemorySwitch(SwitchFaults faults = {}) : faults_(faults), random_(faults.seed) {}

  void Attach(uint16_t port, SwitchTransport* node) { nodes_[port] = node; }
  void Detach(uint16_t port) { nodes_.erase(port); }
  void Send(const Datagram& datagram);
  std::vector<uint16_t> Ports() const {
    std::vector<uint16_t> ports;
    for (const auto& [port, node] : nodes_) {
      ports.push_back(port);
    }
    return ports;
  }

  // Every datagram handed to the switch, before faults.
  std::vector<Datagram> sent;
  // Answers true for a datagram that must be lost whatever the faults say.
  std::function<bool(const Datagram&)> drop;

 private:
  bool Chance(double p) {
    // With p at 0 the generator is not advanced, so a fault left switched off does not shift the
    // draws, and thus the outcomes, of the others.
    return p > 0 && std::uniform_real_distribution<double>(0, 1)(random_) < p;
  }

  SwitchFaults faults_;
  std::mt19937 random_;
  std::map<uint16_t, SwitchTransport*> nodes_;
};

class SwitchTransport : public tNetTransport {
 public:
  SwitchTransport(MemorySwitch& network, uint16_t port, const char* name = "IP")
      : tNetTransport(name), network_(network), port_(port) {}
  ~SwitchTransport() override { mShutdown(); }

  int mInitialise() override { return kNetOk; }
  int mStartup() override {
    network_.Attach(port_, this);
    return kNetOk;
  }
  int mShutdown() override {
    network_.Detach(port_);
    inbox.clear();
    return kNetOk;
  }
  int mEnumerateDevices(const iString&, uint32_t, std::vector<iString>&) override {
    return kNetNotSupported;
  }
  int mSetAddress(const iString& address, const iString&) override {
    std::string text = address.Text();
    size_t colon = text.find(':');
    std::optional<uint32_t> ip = os::ParseIpv4(text.substr(0, colon));
    std::optional<uint16_t> port = colon == std::string::npos
                                       ? std::optional<uint16_t>(port_)
                                       : ParsePortNumber(text.substr(colon + 1));
    // Returns before peer_ changes, so a bad text keeps the earlier peer.
    if (!ip || !port) {
      return kNetNotAllowed;
    }
    peer_ = os::Ipv4Endpoint{*ip, *port};
    peerSet_ = true;
    return kNetOk;
  }
  int mHangUp() override {
    peerSet_ = false;
    return kNetOk;
  }
  tNetAddress mGetLocalAddress() const override { return UdpAddress(Self()); }
  std::optional<tNetAddress> mGetPeerAddress() const override {
    return peerSet_ ? std::optional<tNetAddress>(UdpAddress(peer_)) : std::nullopt;
  }
  bool mAcceptsAddress(const tNetAddress& address) const override {
    return DecodeUdpAddress(address).has_value();
  }
  int mReceive(uint8_t* buffer, int size, int& length, tNetAddress& sender) override {
    length = 0;
    if (inbox.empty()) {
      return kNetOk;
    }
    Datagram datagram = std::move(inbox.front());
    inbox.pop_front();
    // The datagram has already left the inbox, so one too large for the buffer is gone, and length
    // stays 0.
    if (static_cast<int>(datagram.bytes.size()) > size) {
      return kNetBufferTooSmall;
    }
    std::copy(datagram.bytes.begin(), datagram.bytes.end(), buffer);
    length = static_cast<int>(datagram.bytes.size());
    sender = UdpAddress(datagram.from);
    return kNetOk;
  }
  int mTransmit(const tNetAddress& destination, const uint8_t* bytes, int length) override {
    std::vector<uint8_t> data(bytes, bytes + length);
    if (destination.kind == kAddressBroadcast) {
      // Ports() is a copied list in ascending order and includes the sender's own port while it is
      // attached, so a broadcast also comes back to its sender. Faults are drawn separately for
      // each port.
      for (uint16_t port : network_.Ports()) {
        network_.Send({Self(), {os::kIpv4Loopback, port}, data});
      }
      return kNetOk;
    }
    std::optional<os::Ipv4Endpoint> to;
    if (destination.kind == kAddressTransport) {
      to = DecodeUdpAddress(destination);
    } else if (destination.kind == kAddressServer && peerSet_) {
      to = peer_;
    }
    if (!to) {
      return kNetFailure;
    }
    network_.Send({Self(), *to, data});
    return kNetOk;
  }

  os::Ipv4Endpoint Self() const { return {os::kIpv4Loopback, port_}; }
  std::deque<Datagram> inbox;

 private:
  MemorySwitch& network_;
  uint16_t port_;
  os::Ipv4Endpoint peer_;
  bool peerSet_ = false;
};

// Defined down here because reaching the inbox needs SwitchTransport to be a complete type.
inline void MemorySwitch::Send(const Datagram& datagram) {
  sent.push_back(datagram);
  if ((drop && drop(datagram)) || Chance(faults_.loss)) {
    return;
  }
  // Routes by port alone; the IP address in datagram.to is not looked at.
  auto node = nodes_.find(datagram.to.port);
  if (node == nodes_.end()) {
    return;
  }
  std::deque<Datagram>& inbox = node->second->inbox;
  int copies = Chance(faults_.duplicate) ? 2 : 1;
  for (int i = 0; i < copies; ++i) {
    if (!inbox.empty() && Chance(faults_.reorder)) {
      // Goes in front of the last waiting datagram: with A, B waiting, C makes it A, C, B. An
      // empty inbox has nothing to overtake, hence the check before the draw.
      inbox.insert(inbox.end() - 1, datagram);
    } else {
      inbox.push_back(datagram);
    }
  }
}

}  // namespace net
