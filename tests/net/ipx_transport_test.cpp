// The IPX transport emulated over loopback UDP: two instances on one machine, their address
// blocks, and broadcasts that reach each other.
#include "net/ipx_transport.h"

#include <gtest/gtest.h>

#include "net/net_result.h"
#include "tests/net/transport_test_support.h"

namespace net {
namespace {

// Runs two tIPXTransport instances on one machine and checks how they share a port range, what
// their 14-byte address blocks hold and which destinations they accept. The fixture starts both
// from one config, in order, so the second finds the first port taken and moves to the next. This
// helper cuts an address to its len bytes, so comparisons ignore whatever lies behind them. The
// tests then pass broadcasts and direct answers between the two.
std::vector<uint8_t> AddressBytes(const tNetAddress& address) {
  return std::vector<uint8_t>(address.bytes.begin(), address.bytes.begin() + address.len);
}

class IpxPairTest : public testing::Test {
 protected:
  void SetUp() override {
    base_ = testing_support::FreeUdpPortRun(4);
    // The IPX port is the second argument; the IP tests pass theirs as the first.
    config_ = LoopbackConfig(1, base_);
    first_ = std::make_unique<tIPXTransport>(config_, log_);
    second_ = std::make_unique<tIPXTransport>(config_, log_);
    ASSERT_EQ(first_->mStartup(), kNetOk);
    ASSERT_EQ(second_->mStartup(), kNetOk);
  }

  uint16_t base_ = 0;
  NetConfig config_;
  tNetLog log_;
  std::unique_ptr<tIPXTransport> first_, second_;
};

TEST_F(IpxPairTest, TheSecondInstanceTakesTheNextSocketNumber) {
  EXPECT_EQ(first_->BoundPort(), base_);
  EXPECT_EQ(second_->BoundPort(), base_ + 1);
  tNetAddress local = second_->mGetLocalAddress();
  EXPECT_EQ(local.kind, kAddressTransport);
  // The port is split high byte first: 50001 is 0xC351 and gives 0xC3, 0x51.
  uint8_t p1 = static_cast<uint8_t>((base_ + 1) >> 8), p2 = static_cast<uint8_t>(base_ + 1);
  // After 6, 0 come four zero network bytes, then the six-byte node made of the IPv4 address and
  // UDP port, then the socket number high byte first: 0x6979 is 27001.
  EXPECT_EQ(AddressBytes(local),
            (std::vector<uint8_t>{6, 0, 0, 0, 0, 0, 127, 0, 0, 1, p1, p2, 0x69, 0x79}));
  EXPECT_EQ(first_->mGetLocalAddress().bytes[13], 0x78);  // socket number 27000
}

TEST_F(IpxPairTest, EachSeesTheOthersBroadcastsAndCanAnswerTheSender) {
  tNetAddress everyone;
  everyone.kind = kAddressBroadcast;
  const uint8_t request[] = {64, 1};
  ASSERT_EQ(first_->mTransmit(everyone, request, 2), kNetOk);
  Received heard = ReceiveWithin(*second_, 2000);
  ASSERT_EQ(heard.length, 2);
  // Network 0, node 127.0.0.1 and the sender's UDP port.
  EXPECT_EQ(AddressBytes(heard.sender), AddressBytes(first_->mGetLocalAddress()));
  EXPECT_EQ(
      heard.sender.bytes[2] | heard.sender.bytes[3] | heard.sender.bytes[4] | heard.sender.bytes[5],
      0);

  const uint8_t answer[] = {65, 2, 3};
  // The answer is sent before the first instance reads anything, so its own broadcast is queued
  // ahead of it. The lengths, 2 and 3, tell them apart.
  ASSERT_EQ(second_->mTransmit(heard.sender, answer, 3), kNetOk);
  // The first instance hears its own broadcast too, as on a real network.
  Received own = ReceiveWithin(*first_, 2000);
  EXPECT_EQ(own.length, 2);
  EXPECT_EQ(ReceiveWithin(*first_, 2000).length, 3);

  ASSERT_EQ(second_->mTransmit(everyone, request, 2), kNetOk);
  Received back = ReceiveWithin(*first_, 2000);
  EXPECT_EQ(back.length, 2);
  EXPECT_TRUE(SameAddress(back.sender, second_->mGetLocalAddress()));
}

TEST_F(IpxPairTest, OnlyIpxAndBroadcastDestinationsAreSent) {
  const uint8_t data[] = {20};
  tNetAddress server;
  server.kind = kAddressServer;
  EXPECT_EQ(first_->mTransmit(server, data, 1), kNetFailure);
  // The port is the second instance's real one, so only the address kind can be the reason for the
  // failure.
  EXPECT_EQ(first_->mTransmit(UdpAddress({os::kIpv4Loopback, second_->BoundPort()}), data, 1),
            kNetFailure);
  tNetAddress outside = second_->mGetLocalAddress();
  outside.bytes[6] = 10;  // node 10.0.0.1
  EXPECT_EQ(first_->mTransmit(outside, data, 1), kNetFailure);
  EXPECT_EQ(ReceiveWithin(*second_, 100).length, 0);
  EXPECT_EQ(first_->counters().sent.load(), 0u);

  // The list starts with an entry to show that the call clears it and does not merely add nothing.
  std::vector<iString> devices{iString("stale")};
  EXPECT_EQ(first_->mEnumerateDevices(iString("app"), 0, devices), kNetOk);
  EXPECT_TRUE(devices.empty());
  EXPECT_EQ(first_->mSetAddress(iString("127.0.0.1:1"), iString()), kNetOk);
  EXPECT_EQ(first_->mHangUp(), kNetOk);
}

}  // namespace
}  // namespace net
