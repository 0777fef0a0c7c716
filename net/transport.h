// The transport interface: how the network library sends and receives datagrams without knowing
// sockets or lines. Each started transport does its work on a worker thread and meets the
// library's thread only in two locked queues; the library's side never blocks.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "net/istring.h"
#include "net/net_address.h"
#include "net/stream.h"
#include "os/ipv4_endpoint.h"

namespace net {

// One pooled datagram of a transport. Address kind, length and bytes form a tNetAddress.
struct tTransportPacket {
  uint8_t kind = 0;
  uint8_t len = 0;
  std::array<uint8_t, 32> addr{};
  std::array<uint8_t, kNetStreamCapacity> data{};
  int32_t length = 0;
  os::Ipv4Endpoint endpoint;  // where a UDP-carried datagram goes to or came from
};

constexpr int kTransportPoolSize = 100;

// Hands a received packet to a transport's caller: its bytes, length and sender block; 1025 when
// it is longer than `size` (it is lost, and nothing is written). The packet stays the transport's.
int CopyReceivedPacket(const tTransportPacket& packet, uint8_t* buffer, int size, int& length,
                       tNetAddress& sender);

class tNetTransport {
 public:
  explicit tNetTransport(const char* name) : name_(name) {}
  virtual ~tNetTransport() = default;
  tNetTransport(const tNetTransport&) = delete;
  tNetTransport& operator=(const tNetTransport&) = delete;

  // Looks for the transport's devices; non-zero makes the library drop the transport.
  virtual int mInitialise() = 0;
  virtual int mStartup() = 0;
  virtual int mShutdown() = 0;
  const iString& mGetName() const { return name_; }
  virtual int mEnumerateDevices(const iString& applicationName, uint32_t applicationValue,
                                std::vector<iString>& devices) = 0;
  // Chooses the peer (an address, port, line settings or telephone number).
  virtual int mSetAddress(const iString& address, const iString& second) = 0;
  virtual int mHangUp() = 0;
  virtual tNetAddress mGetLocalAddress() const = 0;
  // The chosen peer as its datagrams' sender address reads; none for a transport without one.
  virtual std::optional<tNetAddress> mGetPeerAddress() const { return std::nullopt; }
  // True for an address of this transport's own form that it would send to. By default: a
  // transport address of the local address's length and family.
  virtual bool mAcceptsAddress(const tNetAddress& address) const;
  // Takes one received datagram; length 0 when none waits. 1025 when it does not fit (and it
  // is gone); other non-zero answers are line events for the game.
  virtual int mReceive(uint8_t* buffer, int size, int& length, tNetAddress& sender) = 0;
  // Queues one datagram.
  virtual int mTransmit(const tNetAddress& destination, const uint8_t* bytes, int length) = 0;

 private:
  iString name_;
};

// The transports one library has made, in the order they were made.
class TransportRegistry {
 public:
  void Add(std::unique_ptr<tNetTransport> transport) {
    transports_.push_back(std::move(transport));
  }
  // Exact, case-sensitive name; null when none.
  tNetTransport* Find(const iString& name) const;
  void Clear() { transports_.clear(); }
  int Count() const { return static_cast<int>(transports_.size()); }

 private:
  std::vector<std::unique_ptr<tNetTransport>> transports_;
};

}  // namespace net
