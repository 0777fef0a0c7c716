// The address block: its UDP form byte for byte, and the two comparisons.
#include "net/net_address.h"

#include <gtest/gtest.h>

#include <vector>

namespace net {
namespace {

// Checks that an endpoint turned into an address block by UdpAddress has the expected bytes and
// decodes back, that damaged blocks are refused, and what SameKind and SameAddress take into
// account.
TEST(tNetAddress, UdpFormIsFamilyPortAddressAndPadding) {
  tNetAddress address = UdpAddress({0x7F000001, 27001});
  EXPECT_EQ(address.kind, kAddressTransport);
  EXPECT_EQ(address.len, 16);
  std::vector<uint8_t> bytes(address.bytes.begin(), address.bytes.begin() + 16);
  // The port is stored high byte first: 27001 is 0x6979, since 0x69 * 256 + 0x79 = 26880 + 121.
  EXPECT_EQ(bytes, (std::vector<uint8_t>{2, 0, 0x69, 0x79, 127, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
  std::optional<os::Ipv4Endpoint> back = DecodeUdpAddress(address);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, (os::Ipv4Endpoint{0x7F000001, 27001}));

  tNetAddress ipx = address;
  ipx.bytes[0] = 6;
  EXPECT_FALSE(DecodeUdpAddress(ipx).has_value());
  // Starts again from the good block, so that the length alone is the reason for the refusal.
  ipx = address;
  ipx.len = 14;
  EXPECT_FALSE(DecodeUdpAddress(ipx).has_value());
}

TEST(tNetAddress, SameKindLooksOnlyAtKindsAndSameAddressAtTheBytes) {
  tNetAddress a = UdpAddress({0x7F000001, 3000});
  tNetAddress b = UdpAddress({0x7F000001, 3001});
  tNetAddress c = a;
  c.bytes[20] = 9;  // beyond the length: not part of the address
  EXPECT_TRUE(SameKind(a, b));
  EXPECT_FALSE(SameAddress(a, b));
  EXPECT_TRUE(SameAddress(a, c));
  tNetAddress server;
  server.kind = kAddressServer;
  EXPECT_FALSE(SameKind(a, server));
  EXPECT_FALSE(SameAddress(a, server));
}

}  // namespace
}  // namespace net
