// Long exchanges over a lossy network: the in-memory switch losing 30 %, repeating 10 % and
// reordering, then real UDP on the loopback losing 5 %. Sequenced messages arrive exactly once
// and in order, guaranteed ones at least once, and every stream goes back to the pool.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "net/ip_transport.h"
#include "net/ipx_transport.h"
#include "net/net_result.h"
#include "tests/net/message_exchange.h"
#include "tests/net/net_harness.h"
#include "tests/support/free_ports.h"

namespace net {
namespace {

// Loses a share of what a real transport would send.
class DroppingTransport : public tNetTransport {
 public:
  // Takes ownership of the inner transport. The name is read for the base class before inner is
  // moved from, since bases are initialised ahead of members.
  DroppingTransport(std::unique_ptr<tNetTransport> inner, double loss, uint32_t seed)
      : tNetTransport(inner->mGetName().c_str()),
        inner_(std::move(inner)),
        loss_(loss),
        random_(seed) {}

  // This and the other overrides hand straight on to the inner transport; mTransmit alone changes
  // anything.
  int mInitialise() override { return inner_->mInitialise(); }
  int mStartup() override { return inner_->mStartup(); }
  int mShutdown() override { return inner_->mShutdown(); }
  int mEnumerateDevices(const iString& name, uint32_t value,
                        std::vector<iString>& devices) override {
    return inner_->mEnumerateDevices(name, value, devices);
  }
  int mSetAddress(const iString& address, const iString& second) override {
    return inner_->mSetAddress(address, second);
  }
  int mHangUp() override { return inner_->mHangUp(); }
  tNetAddress mGetLocalAddress() const override { return inner_->mGetLocalAddress(); }
  std::optional<tNetAddress> mGetPeerAddress() const override { return inner_->mGetPeerAddress(); }
  bool mAcceptsAddress(const tNetAddress& address) const override {
    return inner_->mAcceptsAddress(address);
  }
  int mReceive(uint8_t* buffer, int size, int& length, tNetAddress& sender) override {
    return inner_->mReceive(buffer, size, length, sender);
  }
  // A lost datagram still answers kNetOk, as on a real network where the sender learns nothing.
  // The draw lies in [0, 1), so a loss of 0.05 drops about one in twenty. Receiving is untouched,
  // so each datagram faces one draw, at its sender.
  int mTransmit(const tNetAddress& destination, const uint8_t* bytes, int length) override {
    if (std::uniform_real_distribution<double>(0, 1)(random_) < loss_) {
      return kNetOk;
    }
    return inner_->mTransmit(destination, bytes, length);
  }

 private:
  std::unique_ptr<tNetTransport> inner_;
  double loss_;
  // Seeded by the caller, so the sequence of draws is the same in each run, though thread and
  // socket timing may differ.
  std::mt19937 random_;
};

TEST(LossSoak, ALossySwitchDeliversSequencedDataOnceInOrderAndGuaranteedDataAtLeastOnce) {
  NetHarness harness(2, SwitchFaults{0.30, 0.10, 0.10, 2024}, 0xFFF00000);
  harness.SetUpSession();
  Exchange exchange(harness, 2000, 500);
  // The cap ends the loop if the exchange stalls, and the check below then judges what has
  // arrived.
  for (int round = 0; round < 200000 && !exchange.Done(); ++round) {
    exchange.Round();
    harness.Step(20);
  }
  exchange.Check();
  // Let the last acknowledgements arrive and the unanswered guaranteed resends run out.
  for (int i = 0; i < 600; ++i) {
    // Both sides keep collecting while resends run out, so a late duplicate is seen by the second
    // check.
    harness.Step(20);
    exchange.Collect(0);
    exchange.Collect(1);
  }
  exchange.Check();
  for (int p = 0; p < 2; ++p) {
    // A full free list shows that no stream is still held by a queue or a pending resend.
    EXPECT_EQ(harness.peer(p).Pool()->FreeCount(), kStreamPoolSize) << p;
    EXPECT_EQ(harness.callback(p).Count(kPlayerTimedOut), 0);
  }
}

// Shared by both socket tests: sets up the session, runs the exchange against the real clock and
// checks the delivery.
void RealTimeExchange(NetHarness& harness, int sequenced, int guaranteed) {
  harness.SetUpSession();
  Exchange exchange(harness, sequenced, guaranteed);
  RunInRealTime(exchange, harness);
  exchange.Check();
}

TEST(LossSoak, RealUdpOnTheLoopbackLosingFivePercent) {
  std::vector<NetConfig> configs(2);
  for (NetConfig& config : configs) {
    config.loopbackOnly = true;
    config.ipPort = 0;  // any free port
  }
  tNetLog log;
  // The factory refers to configs and log, which are declared before the harness and so outlive
  // it. Seeds 7 and 8 give the two peers different losses.
  NetHarness harness(2, "IP", [&](int i) {
    return std::make_unique<DroppingTransport>(std::make_unique<tIPTransport>(configs[i], log),
                                               0.05, 7 + i);
  });
  ASSERT_EQ(harness.started(), (std::vector<int>{kNetOk, kNetOk}));
  RealTimeExchange(harness, 200, 50);
}

TEST(LossSoak, TwoLibrariesFindEachOtherAndExchangeOverEmulatedIpx) {
  NetConfig config;
  config.loopbackOnly = true;
  config.ipxPort = testing_support::FreeUdpPortRun(4);
  tNetLog log;
  // Both instances share one config and ask for the same port, so the second must take the next
  // one in the run.
  NetHarness harness(2, "IPX", [&](int) { return std::make_unique<tIPXTransport>(config, log); });
  ASSERT_EQ(harness.started(), (std::vector<int>{kNetOk, kNetOk}));
  RealTimeExchange(harness, 100, 20);

  // A broadcast goes out three times, a quarter second apart, and reaches the other instance.
  tNetStream* stream = harness.peer(0).PopStream();
  // Thirteen header bytes, one plus three times four, go ahead of the single payload byte 'B'. The
  // receiver strips them, which is why the loop below looks for length 1.
  stream->mWrite8(uint8_t{20})
      .mWrite32(kHarnessServerId)
      .mWrite32(uint32_t{0})
      .mWrite32(NetHarness::Id(0));
  stream->mWrite8(uint8_t{'B'});
  stream->destination.kind = kAddressBroadcast;
  ASSERT_EQ(harness.peer(0).mTransmit(kDeliverPlain, stream), kNetOk);
  int heard = 0;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  // Runs for the full three seconds instead of stopping at the third copy, so a fourth would be
  // counted and fail the test.
  while (std::chrono::steady_clock::now() < deadline) {
    harness.PumpAll();
    uint32_t kind, session, receiver, sender;
    uint8_t buffer[500];
    // Reset on each pass, so an earlier length of 1 is not counted again when nothing arrives; the
    // length test also keeps buffer[0] from being read unset.
    int length = 0;
    harness.peer(1).mReceive(kind, session, receiver, sender, buffer, sizeof buffer, length);
    heard += length == 1 && buffer[0] == 'B' ? 1 : 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(heard, 3);
}

}  // namespace
}  // namespace net
