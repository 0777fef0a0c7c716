// The IP transport over real loopback sockets: port fallback, the address table, the exchange
// of datagrams, what it drops, and the loopback guard.
#include "net/ip_transport.h"

#include <gtest/gtest.h>

#include <string>

#include "net/net_result.h"
#include "tests/net/transport_test_support.h"

namespace net {
namespace {

// Drives tIPTransport over real UDP sockets on the loopback and judges it by its answer codes, its
// counters and the bytes that arrive. The first two tests build a transport by hand; the later
// ones use a fixture that starts a_ and b_ on separate ports. Those two exchange datagrams with
// each other, or b_ takes raw ones from a plain socket, which can send sizes a transport test
// could not easily produce otherwise. Arrival is asynchronous, so receives wait up to a limit, and
// a short limit stands for "nothing came".
TEST(tIPTransport, FallsBackToTheNextPortAndGivesUpWhenBothAreTaken) {
  uint16_t base = testing_support::FreeUdpPortRun(2);
  NetConfig config = LoopbackConfig(base, 1);
  tNetLog log;
  os::UdpSocket holder;
  ASSERT_TRUE(BindRaw(holder, base));
  {
    // The inner scope matters: destroying this transport releases base + 1, which the second raw
    // socket must bind below.
    tIPTransport transport(config, log);
    ASSERT_EQ(transport.mStartup(), kNetOk);
    EXPECT_EQ(transport.BoundPort(), base + 1);
    EXPECT_EQ(DecodeUdpAddress(transport.mGetLocalAddress()),
              (os::Ipv4Endpoint{os::kIpv4Loopback, uint16_t(base + 1)}));
  }
  os::UdpSocket second;
  ASSERT_TRUE(BindRaw(second, base + 1));
  tIPTransport transport(config, log);
  EXPECT_EQ(transport.mStartup(), kNetNotBound);
  EXPECT_FALSE(transport.IsRunning());
}

TEST(tIPTransport, SetAddressReadsDottedAddressesPortsAndOnlyLoopbackNames) {
  uint16_t base = testing_support::FreeUdpPortRun(2);
  NetConfig config = LoopbackConfig(base, 1);
  int lookups = 0;
  config.resolver = [&lookups](const std::string&) {
    ++lookups;
    return std::optional<uint32_t>(0x0A000001);
  };
  std::vector<std::string> lines;
  tNetLog log;
  // The sink writes into lines by reference, so lines is declared before the log and outlives it.
  log.SetSink([&lines](const char* line) { lines.emplace_back(line); });
  tIPTransport transport(config, log);
  struct Case {
    std::string text;
    int answer;
  };
  // Keep the two accepted addresses first, because the log checks below read lines[0] and
  // lines[1]. The 80 digits answer kNetTooLong rather than kNetNotAllowed, so length is judged
  // apart from format.
  const Case cases[] = {
      {"127.0.0.1:3000", kNetOk},
      {"127.0.0.1", kNetOk},
      {"127.0.0.1:x", kNetNotAllowed},
      {"127.0.0.1:", kNetNotAllowed},
      {"127.0.0.1:0", kNetNotAllowed},
      {"127.0.0.1:65536", kNetNotAllowed},
      {"127.0.0.1:+80", kNetNotAllowed},
      {std::string(80, '1'), kNetTooLong},
      {"255.255.255.255", kNetNotAllowed},
      {"10.0.0.1:3000", kNetNotAllowed},  // beyond the loopback guard
      {"1.2.3", kNetNotAllowed},
      {"localhost", kNetOk},
      {"example.org", kNetHostNotFound},
      {"", kNetHostNotFound},  // read as "Not initialized"
  };
  for (const Case& c : cases) {
    EXPECT_EQ(transport.mSetAddress(iString(c.text.c_str()), iString()), c.answer) << c.text;
  }
  // The guard settles both names itself: localhost is accepted and example.org is not found,
  // neither with a lookup.
  EXPECT_EQ(lookups, 0);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "127.0.0.1:3000 resolves to 127.0.0.1:3000\n");
  // An address without a port takes the configured one, here base.
  EXPECT_EQ(lines[1], "127.0.0.1 resolves to 127.0.0.1:" + std::to_string(base) + "\n");

  // Without the guard a name goes to the resolver, and an outside address is accepted.
  config.loopbackOnly = false;
  // The transport was built before loopbackOnly changed, yet must obey the new value, so it has to
  // read the caller's config and not a copy taken at construction.
  EXPECT_EQ(transport.mSetAddress(iString("example.org"), iString()), kNetOk);
  EXPECT_EQ(lookups, 1);
  EXPECT_EQ(transport.mSetAddress(iString("10.0.0.1:3000"), iString()), kNetOk);
}

class IpPairTest : public testing::Test {
 protected:
  void SetUp() override {
    // Four ports give each transport its own pair: A may use base_ or base_ + 1, B base_ + 2 or
    // base_ + 3, so a fallback in one cannot collide with the other.
    base_ = testing_support::FreeUdpPortRun(4);
    configA_ = LoopbackConfig(base_, 1);
    configB_ = LoopbackConfig(static_cast<uint16_t>(base_ + 2), 1);
    a_ = std::make_unique<tIPTransport>(configA_, log_);
    b_ = std::make_unique<tIPTransport>(configB_, log_);
    ASSERT_EQ(a_->mStartup(), kNetOk);
    ASSERT_EQ(b_->mStartup(), kNetOk);
  }
  std::string PortText(uint16_t port) { return "127.0.0.1:" + std::to_string(port); }

  uint16_t base_ = 0;
  // The configs and the log come before the transports that use them; members are destroyed in
  // reverse order, so the transports go first.
  NetConfig configA_, configB_;
  tNetLog log_;
  std::unique_ptr<tIPTransport> a_, b_;
};

TEST_F(IpPairTest, ThePeerIsReachedOnlyWhileSet) {
  tNetAddress server;
  server.kind = kAddressServer;
  const uint8_t hello[] = {20, 1, 2, 3};
  // A server destination carries no address of its own here, so it fails until mSetAddress has
  // named a peer.
  EXPECT_EQ(a_->mTransmit(server, hello, 4), kNetFailure);
  ASSERT_EQ(a_->mSetAddress(iString(PortText(b_->BoundPort()).c_str()), iString()), kNetOk);
  EXPECT_EQ(a_->mTransmit(server, hello, 4), kNetOk);
  Received got = ReceiveWithin(*b_, 2000);
  EXPECT_EQ(got.answer, kNetOk);
  EXPECT_EQ(got.data, std::vector<uint8_t>(hello, hello + 4));
  EXPECT_TRUE(SameAddress(got.sender, a_->mGetLocalAddress()));

  // Answering the sender's own address block reaches it.
  EXPECT_EQ(b_->mTransmit(got.sender, hello, 3), kNetOk);
  EXPECT_EQ(ReceiveWithin(*a_, 2000).length, 3);

  // Hanging up forgets the peer, so the same server destination that worked above fails again.
  EXPECT_EQ(a_->mHangUp(), kNetOk);
  EXPECT_EQ(a_->mTransmit(server, hello, 4), kNetFailure);
  tNetAddress other;
  other.kind = kAddressLocal;
  EXPECT_EQ(a_->mTransmit(other, hello, 4), kNetFailure);
}

TEST_F(IpPairTest, ADatagramTooLongForTheBufferIsGone) {
  std::vector<uint8_t> twenty(20, 7);
  ASSERT_EQ(a_->mTransmit(b_->mGetLocalAddress(), twenty.data(), 20), kNetOk);
  // The buffer holds 10 bytes and the datagram has 20. The failed receive still consumes it, so a
  // retry with a larger buffer finds nothing.
  Received small = ReceiveWithin(*b_, 2000, 10);
  EXPECT_EQ(small.answer, kNetBufferTooSmall);
  EXPECT_EQ(ReceiveWithin(*b_, 100).length, 0);
}

TEST_F(IpPairTest, OversizeDatagramsAreDroppedAndCounted) {
  os::UdpSocket raw;
  ASSERT_TRUE(BindRaw(raw, 0));
  std::vector<uint8_t> big(600, 1);
  std::vector<uint8_t> exact(500, 2);
  // The 600-byte datagram goes first, so once the 500-byte one has been received the drop has
  // already been counted and the counter can be read without another wait.
  ASSERT_TRUE(raw.SendTo({os::kIpv4Loopback, b_->BoundPort()}, big.data(), big.size()));
  ASSERT_TRUE(raw.SendTo({os::kIpv4Loopback, b_->BoundPort()}, exact.data(), exact.size()));
  Received got = ReceiveWithin(*b_, 2000);
  EXPECT_EQ(got.length, 500);
  EXPECT_EQ(b_->counters().droppedOversize.load(), 1u);
}

TEST_F(IpPairTest, EmptyDatagramsAreNotQueuedBeforeTheOnesBehindThem) {
  os::UdpSocket raw;
  ASSERT_TRUE(BindRaw(raw, 0));
  const uint8_t data[] = {20, 1, 2};
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(raw.SendTo({os::kIpv4Loopback, b_->BoundPort()}, data, 0));
  }
  ASSERT_TRUE(raw.SendTo({os::kIpv4Loopback, b_->BoundPort()}, data, 3));
  // Once anything is queued, the first receive must give the datagram with bytes in it.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  // Polls the counter instead of calling mReceive, so that the single receive below is the first
  // one and would expose an empty datagram at the head of the queue.
  while (b_->counters().received.load() == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  uint8_t buffer[500];
  int length = -1;
  tNetAddress sender;
  EXPECT_EQ(b_->mReceive(buffer, sizeof buffer, length, sender), kNetOk);
  EXPECT_EQ(length, 3);
  // Four datagrams were sent, but the three empty ones do not count as received.
  EXPECT_EQ(b_->counters().received.load(), 1u);
}

TEST_F(IpPairTest, TheGuardRefusesOutsideAddressesAndBroadcastsGoOnlyToTheListedPorts) {
  const uint8_t ping[] = {32};
  EXPECT_EQ(a_->mTransmit(UdpAddress({0x0A000001, base_}), ping, 1), kNetFailure);
  EXPECT_EQ(a_->counters().refused.load(), 1u);

  uint16_t listen = testing_support::FreeUdpPortRun(3);
  os::UdpSocket first, second, unlisted;
  ASSERT_TRUE(BindRaw(first, listen));
  ASSERT_TRUE(BindRaw(second, listen + 1));
  ASSERT_TRUE(BindRaw(unlisted, listen + 2));
  NetConfig config = LoopbackConfig(testing_support::FreeUdpPortRun(1), 1);
  // The middle target lies outside the loopback. The broadcast must skip it and go on to the
  // third, still answering kNetOk: of three targets, two count as sent and one as refused.
  config.ipBroadcastTargets = {
      {os::kIpv4Loopback, listen}, {0x0A000001, listen}, {os::kIpv4Loopback, uint16_t(listen + 1)}};
  tIPTransport broadcaster(config, log_);
  ASSERT_EQ(broadcaster.mStartup(), kNetOk);
  tNetAddress everyone;
  everyone.kind = kAddressBroadcast;
  EXPECT_EQ(broadcaster.mTransmit(everyone, ping, 1), kNetOk);
  EXPECT_EQ(RawReceiveWithin(first, 2000), 1);
  EXPECT_EQ(RawReceiveWithin(second, 2000), 1);
  EXPECT_EQ(RawReceiveWithin(unlisted, 100), -1);
  EXPECT_EQ(broadcaster.counters().refused.load(), 1u);
  EXPECT_EQ(broadcaster.counters().sent.load(), 2u);
  EXPECT_EQ(a_->counters().sent.load(), 0u);
}

TEST_F(IpPairTest, ARestartBeginsWithEmptyQueues) {
  const uint8_t data[] = {20, 0};
  for (int i = 0; i < 5; ++i) {
    a_->mTransmit(b_->mGetLocalAddress(), data, 2);
  }
  // Wait until the datagrams sit in B's received queue, then stop B with them there.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(b_->mShutdown(), kNetOk);
  // A second shutdown on a stopped transport also answers kNetOk.
  EXPECT_EQ(b_->mShutdown(), kNetOk);
  ASSERT_EQ(b_->mStartup(), kNetOk);
  EXPECT_EQ(ReceiveWithin(*b_, 100).length, 0);
  // The address is asked for again after the restart, and a fresh datagram shows that the
  // receiving side works, not merely that its queue is empty.
  a_->mTransmit(b_->mGetLocalAddress(), data, 2);
  EXPECT_EQ(ReceiveWithin(*b_, 2000).length, 2);
}

}  // namespace
}  // namespace net
