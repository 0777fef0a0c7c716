// The IP transport: library packets as UDP datagrams, one packet per datagram with no header of
// its own, on port 27000 (27001 when that is taken). Its peer is chosen by text: a dotted
// address with an optional port, or a host name.
#pragma once

#include "net/datagram_transport.h"

namespace net {

class tIPTransport final : public DatagramTransportBase {
 public:
  tIPTransport(const NetConfig& config, tNetLog& log);
  ~tIPTransport() override;

  int mEnumerateDevices(const iString& applicationName, uint32_t applicationValue,
                        std::vector<iString>& devices) override;
  // 0, 17 (80 characters or more), 22 (not an address, a bad port, the broadcast address, or
  // beyond the loopback guard), 23 (host name not found).
  int mSetAddress(const iString& address, const iString& second) override;
  int mHangUp() override;
  std::optional<tNetAddress> mGetPeerAddress() const override;
  // Kind 4 goes to its UDP address, kind 1 to every broadcast target, kind 2 to the peer.
  int mTransmit(const tNetAddress& destination, const uint8_t* bytes, int length) override;

 protected:
  tNetAddress LocalAddressFor(const os::Ipv4Endpoint& self) const override;
  tNetAddress SenderAddress(const os::Ipv4Endpoint& from) const override;
  std::optional<os::Ipv4Endpoint> Endpoint(const tNetAddress& address) const override;

 private:
  std::optional<uint32_t> LookUpHost(const std::string& name) const;

  os::Ipv4Endpoint peer_;
  bool peerSet_ = false;
};

}  // namespace net
