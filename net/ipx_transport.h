// The IPX transport, emulated over UDP since Linux has no IPX sockets. Its addresses keep the
// 14-byte IPX form that peers see: family 6 (little-endian), network 0, a node of the IPv4
// address and UDP port, and the socket number 27000 (27001 for a second instance). It binds its
// own UDP ports (28000, then 28001) and broadcasts to a list of targets, so that two instances
// on one machine find each other.
#pragma once

#include "net/datagram_transport.h"

namespace net {

constexpr uint16_t kIpxSocketNumber = 27000;

class tIPXTransport final : public DatagramTransportBase {
 public:
  tIPXTransport(const NetConfig& config, tNetLog& log);
  ~tIPXTransport() override;

  // 0 with an empty list: IPX has no devices to choose.
  int mEnumerateDevices(const iString& applicationName, uint32_t applicationValue,
                        std::vector<iString>& devices) override;
  // IPX has no chosen peer: both answer 0 and change nothing.
  int mSetAddress(const iString& address, const iString& second) override;
  int mHangUp() override;
  // Kind 4 (an IPX address) and kind 1 (broadcast) are sent; every other kind answers 2.
  int mTransmit(const tNetAddress& destination, const uint8_t* bytes, int length) override;

 protected:
  tNetAddress LocalAddressFor(const os::Ipv4Endpoint& self) const override;
  tNetAddress SenderAddress(const os::Ipv4Endpoint& from) const override;
  // The node of an IPX block: only it is read, as IPv4 and port.
  std::optional<os::Ipv4Endpoint> Endpoint(const tNetAddress& address) const override;

 private:
  tNetAddress IpxAddress(const os::Ipv4Endpoint& node) const;
};

}  // namespace net
